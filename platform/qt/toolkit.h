#pragma once
// Starting the toolkit as the program's entry does (the test programs start it the same way).

#include <memory>

class QApplication;

// The application object of the toolkit, given only the program's name: command-line
// arguments never reach the toolkit or the program. Applies the font substitutions and the
// accessible roles, and has the layer let go of the toolkit before the toolkit goes.
std::unique_ptr<QApplication> StartToolkit(const char* programName);
