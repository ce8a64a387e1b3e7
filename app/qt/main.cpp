#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/qt/CSGEApp.h"

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "mrv";
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);

    // Decided before any window system is touched, so --help works anywhere.
    mrv::CommandLineOptions options;
    std::string error;
    switch (mrv::ParseCommandLine(args, options, error)) {
    case mrv::CommandLineAction::Help:
        std::fputs(mrv::UsageText(program).c_str(), stdout);
        return 0;
    case mrv::CommandLineAction::Version:
        std::fputs(mrv::VersionLine().c_str(), stdout);
        return 0;
    case mrv::CommandLineAction::Error:
        std::fprintf(stderr, "%s: %s\n%s --help で使い方を表示します。\n", program.c_str(),
                     error.c_str(), program.c_str());
        return 2;
    case mrv::CommandLineAction::Run:
        break;
    }

    // The toolkit sees only its own options. The application name stays the
    // program file's name: the instance lock compares it with the running
    // process to tell a live owner from a stale one.
    std::vector<std::string> toolkitArgs{program};
    toolkitArgs.insert(toolkitArgs.end(), options.toolkitArguments.begin(),
                       options.toolkitArguments.end());
    std::vector<char*> toolkitArgv;
    for (std::string& arg : toolkitArgs)
        toolkitArgv.push_back(arg.data());
    toolkitArgv.push_back(nullptr);
    int toolkitArgc = static_cast<int>(toolkitArgs.size());

    QApplication application(toolkitArgc, toolkitArgv.data());
    QApplication::setApplicationVersion(QStringLiteral(MRV_VERSION_TEXT));

    mrv::CSGEApp app(options);
    if (!app.InitInstance())
        return app.HandedOver() ? 0 : 1; // a file handed over is done, not failed
    const int code = QApplication::exec();
    app.ExitInstance();
    return code;
}
