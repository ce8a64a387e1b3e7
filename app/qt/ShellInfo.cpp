// Keeps the shell library non-empty until the main window lands.
namespace mrv {
const char* ShellName() { return "MRV"; }
} // namespace mrv
