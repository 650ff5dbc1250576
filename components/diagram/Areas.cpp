#include "diagram/Areas.h"

#include "platform/Utf8.h"

namespace pd {

std::string CutAreaName(std::string_view name) {
    return std::string(platform::Utf8Prefix(name, MaxAreaNameLength));
}

}  // namespace pd
