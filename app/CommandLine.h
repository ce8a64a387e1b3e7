#pragma once
#include <string>
#include <vector>

namespace mrv {

enum class CommandLineAction {
    Run,     // start the program
    Help,    // print the usage text and end
    Version, // print the version and end
    Error,   // print the error and the usage hint, end with code 2
};

struct CommandLineOptions {
    std::string file;         // the waveform file to open; empty for none
    std::string settingsPath; // --settings: the settings file to use
    bool settingsPathGiven = false;
    std::string d2xxLibraryPath; // --d2xx-library: the converter library
    // Options of the window toolkit (for example "-platform offscreen"),
    // handed on to it unchanged.
    std::vector<std::string> toolkitArguments;
};

// Parses the arguments after the program name. On Error, error holds a
// sentence for the user.
CommandLineAction ParseCommandLine(const std::vector<std::string>& args,
                                   CommandLineOptions& options, std::string& error);

// The usage text of --help.
std::string UsageText(const std::string& programName);
// The line --version prints.
std::string VersionLine();

} // namespace mrv
