#pragma once

#include <map>
#include <string>

#include "runtime/base/math.h"
#include "runtime/base/object.h"

/// For the developers' build machine: prepares a module's folders for protocol definitions and descriptor sets, with
/// a batch file that compiles the one into the other. Its paths start from the application's package folder.
class PbGen final : public runtime::Object {
public:
    using Borders = std::map<std::string, runtime::Vector4>;

    /// Throws for a module name that is not a plain folder name.
    explicit PbGen(std::string moduleName);

    /// Writes the batch file unless it exists. Throws for a package folder that a batch file cannot name safely.
    void CreateShell();
    /// Does nothing.
    void ExecutShell();
    bool ValidateTPExePath() const;
    /// Runs `tpCMD` in the POSIX shell and waits; false, with an error line, when it fails.
    bool ExcutePbCommand() const;

    /// The compiler's path, and the command that runs it.
    std::string tpEXE() const;
    std::string tpCMD() const;
    /// These two are not used.
    std::string sheetName() const;
    Borders borderMap() const;

private:
    friend class PbGenTest;

    /// Sets the two up for the definitions in a folder.
    void ReadConfig(const std::string& path);

    std::string tpEXE_;
    std::string tpCMD_;
    std::string sheetName_;
    Borders borderMap_;
    std::string gameName;
    std::string _folderSelected;
};
