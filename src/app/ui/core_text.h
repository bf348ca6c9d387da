// Texts from the core (file errors, messages) as Qt strings.
#pragma once

#include <QString>
#include <string>

namespace lumetra {

inline QString FromCore(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }

}  // namespace lumetra
