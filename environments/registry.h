// The dispatch of \begin lines to the environments the line translator sets itself.
#pragma once

#include <string>

// Handles a line that begins with "\begin"; true when the line is finished.
bool environment_dispatch(std::string& line);
