/*
 * Checks the multi-word integer Big_natural, then Exact_rational, which exposes its numerator and
 * denominator as such integers. Words are 32 bits wide and stored lowest first, so the tests can
 * compare single words with results worked out by hand. The rational tests cover conversion from
 * double, arithmetic that would lose bits in doubles, and the exception raised for operands that
 * are not finite.
 */
#include "geometry/math/Big_natural.h"
#include "geometry/math/Exact_rational.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Exact_rational_test {

using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Out_of_range_exception;
using Vexa_runtimecore::Geometry::Big_natural;
using Vexa_runtimecore::Geometry::Exact_rational;

Big_natural words(std::initializer_list<std::uint32_t> list)
{
    Big_natural n;
    // Each word goes on top of the previous ones, so the list reads from lowest to highest.
    for (std::uint32_t w : list)
        n.append_word(w);
    return n;
}

TEST(Big_natural, multiply_shift_negate_and_add_across_words)
{
    Big_natural a = words({ 0xFFFFFFFFu, 0xFFFFFFFFu }); // 2^64 - 1
    a.multiply(words({ 0xFFFFFFFFu, 0xFFFFFFFFu }));
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1
    ASSERT_EQ(a.size(), 4);
    EXPECT_EQ(a[0], 1u);
    EXPECT_EQ(a[1], 0u);
    EXPECT_EQ(a[2], 0xFFFFFFFEu);
    EXPECT_EQ(a[3], 0xFFFFFFFFu);

    Big_natural low_zeros = words({ 0, 0, 3 });
    // This is 3 * 2^64 times 5 * 2^32, or 15 * 2^96, which puts 15 in word 3.
    low_zeros.multiply(words({ 0, 5 }));
    ASSERT_EQ(low_zeros.size(), 4); // zero top words dropped
    EXPECT_EQ(low_zeros[3], 15u);

    Big_natural s = words({ 0x80000001u });
    s.shift_left(33); // one whole word, then a carry into a new top word
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0], 0u);
    EXPECT_EQ(s[1], 2u);
    EXPECT_EQ(s[2], 1u);

    // The zero top word gives negation room: the result is the two's complement over both words,
    // 2^64 - 5.
    Big_natural n = words({ 5, 0 });
    n.negate();
    EXPECT_EQ(n[0], 0xFFFFFFFBu);
    EXPECT_EQ(n[1], 0xFFFFFFFFu);
    n.add(words({ 7, 0 })); // -5 + 7, the carry out of the top dropped
    EXPECT_EQ(n[0], 2u);
    EXPECT_EQ(n[1], 0u);

    Big_natural shorter = words({ 1 });
    Big_natural longer = words({ 1, 2, 3 });
    Big_natural::pad_to_same_length(shorter, longer);
    // Padding adds zero words at the top, so the value stays 1 while the lengths match.
    EXPECT_EQ(shorter.size(), 3);
    EXPECT_EQ(shorter[2], 0u);
}

TEST(Big_natural, misuse_throws)
{
    Big_natural a = words({ 1 });
    EXPECT_THROW(a.prepend_words(-1), Out_of_range_exception);
    EXPECT_THROW(a.append(a), Invalid_argument_exception);
}

TEST(Big_natural, ten_words_stay_inside_the_object)
{
    Big_natural a;
    for (int i = 0; i < 10; ++i)
        a.append_word(1);
    EXPECT_TRUE(a.in_object_storage());
    // The eleventh word no longer fits in the object, so the storage moves elsewhere.
    a.append_word(1);
    EXPECT_FALSE(a.in_object_storage());
}

TEST(Exact_rational, doubles_convert_exactly)
{
    // 2^52 / 2^53, reduced by whole words only (a common factor 2^32).
    const Exact_rational half(0.5);
    EXPECT_EQ(half.sign(), 1);
    ASSERT_EQ(half.numerator().size(), 1);
    EXPECT_EQ(half.numerator()[0], 1u << 20);
    ASSERT_EQ(half.denominator().size(), 1);
    EXPECT_EQ(half.denominator()[0], 1u << 21);

    const Exact_rational zero(-0.0);
    EXPECT_EQ(zero.sign(), 0);

    // Above 2^(1075 + 64 - 1075) the numerator spans several words.
    const Exact_rational big(std::ldexp(3.0, 120));
    EXPECT_EQ(big.sign(), 1);
    EXPECT_EQ(big.denominator().size(), 1);
    EXPECT_EQ(big.denominator()[0], 1u);
    ASSERT_EQ(big.numerator().size(), 4);
    // Bit 120 is bit 24 of word 3, since 120 = 3 * 32 + 24.
    EXPECT_EQ(big.numerator()[3], 3u << 24);

    // A subnormal: its fraction over 2^1074.
    const Exact_rational tiny(-std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(tiny.sign(), -1);
    EXPECT_EQ(tiny.numerator()[0], 1u);
    // 2^1074 sets bit 18 of word 33, as 1074 = 33 * 32 + 18, hence 34 words. The numerator 1 has
    // no zero low word to cancel against it.
    EXPECT_EQ(tiny.denominator().size(), 34);
}

TEST(Exact_rational, sums_and_products_keep_every_bit)
{
    // 1 + 2^-60 - 1 = 2^-60, lost by doubles.
    Exact_rational x(1.0);
    // The second argument is the sign applied to the operand: 1 adds it and -1 subtracts it.
    x.add(Exact_rational(std::ldexp(1.0, -60)), 1);
    x.add(Exact_rational(1.0), -1);
    EXPECT_EQ(x.sign(), 1);
    // A negative operand subtracted adds: -3 - (-5) = 2.
    Exact_rational y(-3.0);
    y.add(Exact_rational(-5.0), -1);
    EXPECT_EQ(y.sign(), 1);
    y.add(Exact_rational(2.0), -1);
    EXPECT_EQ(y.sign(), 0);
    Exact_rational p(-0.75);
    p.multiply(Exact_rational(-4.0));
    EXPECT_EQ(p.sign(), 1);
    p.multiply(Exact_rational(0.0));
    EXPECT_EQ(p.sign(), 0);
}

TEST(Exact_rational, infinite_or_nan_operands_throw_at_normalisation)
{
    for (double bad : { std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
             std::numeric_limits<double>::quiet_NaN() }) {
        Exact_rational x(1.0);
        // The try block spans both construction and addition, and catching by hand lets the
        // message be checked too. Infinities must report "NaN" as well.
        try {
            x.add(Exact_rational(bad), 1);
            ADD_FAILURE() << "no throw for " << bad;
        } catch (const Out_of_range_exception& e) {
            EXPECT_EQ(e.message(), "NaN");
        }
    }
}

} // namespace Exact_rational_test
