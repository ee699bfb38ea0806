#pragma once

namespace Vexa_runtimecore::Geodatabase {

// A transaction of a geodatabase: begun, then committed or rolled back.
class Transaction
{
public:
    virtual ~Transaction() = default;
    virtual void begin() = 0;
    virtual void rollback() = 0;
    virtual void commit() = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
