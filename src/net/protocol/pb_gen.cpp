#include "net/protocol/pb_gen.h"

#include <cstdlib>

#include <fmt/core.h>

#include "core/logging/debugger.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/loop/application.h"
#include "script/override.h"
#include "storage/files/file_utils.h"

namespace files = runtime::files;
using runtime::Application;

namespace {

std::string QuotedForShell(const std::string& word) { return "'" + runtime::ReplaceAll(word, "'", R"('\'')") + "'"; }

std::string QuotedForBatch(const std::string& path) {
    // Quotes do not tame these.
    if (path.find_first_of("\"%!\r\n") != std::string::npos)
        throw std::invalid_argument("a batch file cannot name " + path);
    return path.find_first_of(" \t&|<>^(),;=") == std::string::npos ? path : '"' + path + '"';
}

std::string BatchText(const std::string& root) {
    return "cd %~dp0\nfor %%i in (proto/*.proto) do (\n" + QuotedForBatch(root + "/Tools/ProtoBuf/protoc.exe") +
           " --proto_path=./proto --descriptor_set_out=./pb/%%~ni.pb ./proto/%%i\n)\n";
}

std::string CommandText(const std::string& compiler, const std::string& path) {
    const std::string folder = QuotedForShell(path.starts_with('-') ? "./" + path : path);
    const std::vector<std::string> lines = {
        fmt::format("for file in {}/proto/*.proto; do", folder),
        R"(    [ -e "$file" ] || continue; i=${file##*/})",
        fmt::format(
            R"(    {0} --descriptor_set_out={1}/pb/"${{i%%.*}}".pb {1} ./Wren/proto/"${{i%%.*}}".proto || exit)",
            QuotedForShell(compiler + "/protoc"), folder),
        "done",
    };
    // The comment keeps the shell from reading the carriage return as part of a word.
    return runtime::Join(lines, " #\r\n");
}

}  // namespace

PbGen::PbGen(std::string moduleName) {
    OVERRIDABLE_NEW(PbGen, moduleName);
    if (moduleName.find_first_of("/\\") != std::string::npos)
        throw std::invalid_argument(moduleName + " is no module name");
    gameName = std::move(moduleName);
    _folderSelected = files::JoinUnder(Application::package() + "/AssetsPackage", gameName);
    if (!files::IsFolder(_folderSelected + "/proto")) {
        files::CreateFolders(_folderSelected + "/proto");
        files::CreateFolders(_folderSelected + "/pb");
    }
    CreateShell();
}

void PbGen::CreateShell() {
    OVERRIDABLE(CreateShell);
    const std::string path = _folderSelected + "/PBShell.bat";
    if (!FileUtils::FileExist(path)) FileUtils::CreatFile(path, BatchText(Application::package()));
    ExecutShell();
}

void PbGen::ExecutShell() { OVERRIDABLE(ExecutShell); }

bool PbGen::ValidateTPExePath() const {
    OVERRIDABLE(ValidateTPExePath);
    return FileUtils::FileExist(tpEXE());
}

bool PbGen::ExcutePbCommand() const {
    OVERRIDABLE(ExcutePbCommand);
    const std::string command = tpCMD();
    Debugger::Log(" start.Arguments" + command);
    if (std::system(command.c_str()) == 0) return true;
    Debugger::LogError("the protocol compiler failed for " + gameName);
    return false;
}

void PbGen::ReadConfig(const std::string& path) {
    OVERRIDABLE(ReadConfig, path);
    const std::string parent = files::FolderOf(files::Absolute(Application::package()));
    Debugger::Log(parent);
    tpEXE_ = parent + "/Tools/Protobuf/protoc.exe";
    tpCMD_ = CommandText(tpEXE_, path);
}

std::string PbGen::tpEXE() const {
    OVERRIDABLE(tpEXE);
    return tpEXE_;
}

std::string PbGen::tpCMD() const {
    OVERRIDABLE(tpCMD);
    return tpCMD_;
}

std::string PbGen::sheetName() const {
    OVERRIDABLE(sheetName);
    return sheetName_;
}

PbGen::Borders PbGen::borderMap() const {
    OVERRIDABLE(borderMap);
    return borderMap_;
}
