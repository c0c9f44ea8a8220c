/*
 * Finds a node's short class name from its runtime type.
 */
#include "desktop/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Node.h"

namespace qm {

std::string classNameOf(const Node& node) {
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr), std::free);
    const std::string_view name = demangled.get();
    // Without a colon, rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
    return std::string(name.substr(name.rfind(':') + 1));
}

}  // namespace qm
