#pragma once

#include <QIcon>

namespace app {

// The application's icon: a tiny two-field phase diagram, drawn at start-up.
QIcon ProgramIcon();

}  // namespace app
