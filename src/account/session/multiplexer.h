#pragma once

#include "account/account.h"

namespace Account {

/// Stands in for one of several implementations of T, chosen afresh on every use.
template <class T>
class Multiplexer {
public:
    virtual ~Multiplexer() = default;

    T& Delegate() const { return Select(); }

protected:
    virtual T& Select() const = 0;
};

} // namespace Account
