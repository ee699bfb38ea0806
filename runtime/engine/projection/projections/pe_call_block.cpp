/*
 * Borrows constants the caller passes in, or has the setup hook build them in a block released by
 * the destructor; ok_ is set once they are ready.
 */
#include "projection/projections/pe_call_block.h"

Pe_call_block::Pe_call_block(double* doubles, pe_setup_hook constants, const double* spheroid, const double* values)
{
    if (doubles != nullptr) {
        doubles_ = doubles;
        ok_ = true;
        return;
    }
    block_ = pe_coef_block_new();
    if (block_ == nullptr)
        return;
    const int n = constants(block_, spheroid, values);
    if (n < 0)
        return;
    doubles_ = static_cast<double*>(block_->third);
    ok_ = true;
}

Pe_call_block::~Pe_call_block()
{
    pe_coef_block_free(block_);
}
