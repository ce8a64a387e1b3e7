/*
 * Turns the argument list into CommandLineOptions and an action, in one pass from left to right
 * that stops at the first error. An argument is tried as the file name, the end-of-options mark, a
 * help or version flag, an option with a value and then an option of the window toolkit, which is
 * collected unchanged. What fits none of these is an error. Help and version are merely noted
 * during the pass and decided after it, so a wrong argument wins over them wherever it stands.
 */
#include "app/CommandLine.h"

#include <array>
#include <string_view>

#include "app/StartupSettings.h"

namespace mrv {

namespace {

// The toolkit's own options that take a value; they are passed on to it.
constexpr std::array<std::string_view, 12> kToolkitOptionsWithValue = {
    "-platform",        "-platformpluginpath",
    "-platformtheme",   "-plugin",
    "-qwindowgeometry", "-qwindowicon",
    "-qwindowtitle",    "-style",
    "-stylesheet",      "-display",
    "-geometry",        "-session"};
// These stand alone; the argument after one of them is parsed on its own.
constexpr std::array<std::string_view, 5> kToolkitFlags = {"-reverse", "-nograb", "-dograb",
                                                           "-sync", "-widgetcount"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view value) {
    for (std::string_view item : list)
        if (item == value)
            return true;
    return false;
}

// "--name=value" or "--name value"; false when the value is missing.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
               std::string& value, bool& matched) {
    // A false return means a missing value and nothing else: an argument that is not this option
    // returns true with matched still false.
    const std::string& arg = args[i];
    matched = false;
    if (arg == name) {
        matched = true;
        if (i + 1 >= args.size())
            return false;
        // Advancing the caller's index makes its loop skip the value. The value is taken as it
        // stands, even when it begins with a dash.
        value = args[++i];
        return true;
    }
    // The '=' must follow the name directly: "--settings=a.ini" gives "a.ini", while "--settingsX"
    // stays unmatched. The size test comes first so that the character after the name exists.
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
        arg[name.size()] == '=') {
        matched = true;
        value = arg.substr(name.size() + 1);
        return true;
    }
    return true;
}

} // namespace

CommandLineAction ParseCommandLine(const std::vector<std::string>& args,
                                   CommandLineOptions& options, std::string& error) {
    options = CommandLineOptions{};
    bool wantHelp = false;
    bool wantVersion = false;
    bool optionsEnded = false;
    // options.file cannot tell this by itself, as an empty argument is taken as a file name too.
    bool fileGiven = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" has size 1 and so counts as a file name, as does whatever follows "--".
        const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (!isOption) {
            if (fileGiven) {
                error = "ファイルは1つだけ指定できます: \"" + arg + "\"";
                return CommandLineAction::Error;
            }
            options.file = arg;
            fileGiven = true;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            wantHelp = true;
            continue;
        }
        if (arg == "--version" || arg == "-v") {
            wantVersion = true;
            continue;
        }
        bool matched = false;
        std::string value;
        for (std::string_view name :
             {std::string_view("--settings"), std::string_view("--d2xx-library")}) {
            if (!TakeValue(args, i, name, value, matched)) {
                error = "オプション " + std::string(name) + " には値が必要です";
                return CommandLineAction::Error;
            }
            if (!matched)
                continue;
            // Catches "--settings=" as well as an empty argument after the name.
            if (value.empty()) {
                error = "オプション " + std::string(name) + " の値が空です";
                return CommandLineAction::Error;
            }
            if (name == "--settings") {
                options.settingsPath = value;
                options.settingsPathGiven = true;
            } else {
                options.d2xxLibraryPath = value;
            }
            break;
        }
        if (matched)
            continue;
        if (Contains(kToolkitOptionsWithValue, arg)) {
            if (i + 1 >= args.size()) {
                error = "オプション " + arg + " には値が必要です";
                return CommandLineAction::Error;
            }
            // Option and value go in as neighbours, in the order the toolkit expects to read them.
            options.toolkitArguments.push_back(arg);
            options.toolkitArguments.push_back(args[++i]);
            continue;
        }
        if (Contains(kToolkitFlags, arg)) {
            options.toolkitArguments.push_back(arg);
            continue;
        }
        error = "不明なオプションです: \"" + arg + "\"";
        return CommandLineAction::Error;
    }
    // Help wins when both help and version were asked for.
    if (wantHelp)
        return CommandLineAction::Help;
    if (wantVersion)
        return CommandLineAction::Version;
    return CommandLineAction::Run;
}

std::string UsageText(const std::string& programName) {
    return "使い方: " + programName +
           " [オプション] [ファイル]\n"
           "MORAV-72 波形データ編集・書き込みプログラム\n"
           "\n"
           "ファイル               開く波形ファイル (*.mrv, *.mrq)\n"
           "\n"
           "オプション:\n"
           "  -h, --help             この説明を表示して終了する\n"
           "  -v, --version          バージョンを表示して終了する\n"
           "  --settings PATH        設定ファイル (既定: プログラムと同じフォルダの MRV.INI)\n"
           "  --d2xx-library PATH    D2XX ライブラリ (既定: 環境変数 MRV_D2XX_LIBRARY、\n"
           "                         なければ libftd2xx.so)\n"
           "  --                     以降の引数をファイル名として扱う\n";
}

std::string VersionLine() {
    return std::string("MRV Version ") + kVersionText + "\n";
}

} // namespace mrv
