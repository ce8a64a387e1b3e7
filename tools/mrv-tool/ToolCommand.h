#pragma once
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/DialogSettings.h"
#include "file/FileHeaderInfo.h"

namespace mrv::tool {

// One sub-command of mrv-tool. Each command file registers itself with a
// static ToolCommandRegistrar, so adding a command touches no shared file.
struct ToolCommand {
    const char* name;                                 // first word on the command line, e.g. "info"
    const char* synopsis;                             // one usage line for --help
    const char* help;                                 // further lines for --help (may be empty)
    int (*run)(const std::vector<std::string>& args); // args after the name; exit code
};

std::vector<ToolCommand>& ToolCommands();

struct ToolCommandRegistrar {
    explicit ToolCommandRegistrar(const ToolCommand& command) { ToolCommands().push_back(command); }
};

// Prints "mrv-tool: <message>" on stderr and returns 1, the exit code of every failure.
int ToolFail(const std::string& message);

// text with each control byte but tab and newline shown as \xNN, so that a NUL or an escape
// sequence in a file's text neither cuts a message short nor reaches the terminal.
std::string VisibleText(const std::string& text);

// Writes VisibleText(text) and a newline to out.
void PrintLine(FILE* out, const std::string& text);

// After a command that succeeded: 0 when everything it printed reached standard output, else
// the message and 1 (a full disk, a closed pipe).
int FinishStandardOutput();

// Leaves new elements uninitialised: a sample buffer is read into, not
// zero-filled first.
template <typename T> struct UninitialisedAllocator : std::allocator<T> {
    template <typename U> struct rebind { using other = UninitialisedAllocator<U>; };
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// A waveform file as the commands read it. Samples past the header's count
// are not defined.
struct ToolWaveform {
    FileHeaderInfo header;
    std::vector<double, UninitialisedAllocator<double>> samples;
    DialogSettings dialogs = InitialDialogSettings();
};

// Reads a waveform file as the program does; on failure `error` is the
// reader's message after the file's name ("PATH: message").
bool ReadToolWaveform(const std::string& path, ToolWaveform& waveform, std::string& error);

} // namespace mrv::tool
