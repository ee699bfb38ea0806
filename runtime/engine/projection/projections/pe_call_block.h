#pragma once

#include "projection/lists/pe_method_hooks.h"

// The block a conversion uses when it was handed no constants: built with
// the method's own constants for this call and freed after it.
class Pe_call_block
{
public:
    Pe_call_block(double* doubles, pe_setup_hook constants, const double* spheroid, const double* values);
    ~Pe_call_block();
    Pe_call_block(const Pe_call_block&) = delete;
    Pe_call_block& operator=(const Pe_call_block&) = delete;
    // The constants, or null when the method's constants installed none.
    double* doubles() const { return doubles_; }
    // False when the block could not be had or its constants failed.
    bool ok() const { return ok_; }

private:
    pe_coef_block* block_ = nullptr;
    double* doubles_ = nullptr;
    bool ok_ = false;
};
