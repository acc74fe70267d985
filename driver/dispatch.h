// The body line dispatcher: what each line of the document body becomes.
#pragma once

#include <string>

// Runs the chain of tests on line_S and writes what it becomes.
void dispatch_line();
// Translates the line and writes it to the output.
void translate_and_write(std::string& line);
