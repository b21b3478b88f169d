#pragma once
#include <stdexcept>

namespace Engine {

// A damaged or missing asset. The message names the file, the object path and the field, ready to
// show as is; the app stops with exit code 2 on it.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
