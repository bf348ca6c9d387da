// SPDX-License-Identifier: GPL-3.0-or-later
// A session text (CSV or JSON) that cannot be read as a session: where and why.
#pragma once

#include <stdexcept>
#include <string>

namespace lumetra {

class ExchangeError : public std::runtime_error {
public:
    // `where` names the place ("line 4, column \"PitchStart\""), `what` what was expected.
    ExchangeError(const std::string& where, const std::string& what)
        : std::runtime_error(where.empty() ? what : where + ": " + what) {}
};

}  // namespace lumetra
