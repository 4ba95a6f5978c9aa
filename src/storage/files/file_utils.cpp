#include "storage/files/file_utils.h"

#include <system_error>

#include <fmt/core.h>
#include <fnmatch.h>

#include "core/config/constant.h"
#include "core/logging/debugger.h"
#include "core/text/encodings.h"
#include "runtime/base/strings.h"
#include "runtime/io/files.h"
#include "runtime/io/local_address.h"
#include "runtime/io/web_request.h"
#include "script/override.h"
#include "storage/ciphers/des_help.h"
#include "storage/ciphers/digest.h"
#include "storage/files/path_utils.h"
#include "storage/files/resource_file.h"

namespace files = runtime::files;

namespace {

std::string InFolder(const std::string& folder, const std::string& name) { return folder + "//" + name; }

std::string ReadOrThrow(const std::string& path) {
    if (std::optional<std::string> content = FileUtils::ReadFile(path)) return std::move(*content);
    throw std::runtime_error("cannot read " + path);
}

void SaveOrThrow(const std::string& path, std::string_view content) {
    if (FileUtils::SaveFile(path, content) < 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace

std::optional<std::string> FileUtils::ReadFile(const std::string& fullpath) {
    OVERRIDABLE_STATIC(ReadFile, fullpath);
    try {
        if (runtime::local::Exists(fullpath)) return runtime::local::Read(fullpath);
        Debugger::LogError(fmt::format("ReadFile() File is Not Exist :{0}", fullpath));
    } catch (const std::exception& error) {
        Debugger::LogError(fmt::format("ReadFile() Path:{0}, Error:{1}", fullpath, error.what()));
    }
    return std::nullopt;
}

std::string FileUtils::ReadFile(const std::string& sPath, const std::string& sName) {
    OVERRIDABLE_STATIC(ReadFile, sPath, sName);
    return std::string(runtime::WithoutByteOrderMark(AuthGetFileData(InFolder(sPath, sName)).value_or("")));
}

std::string FileUtils::ReadString(const std::string& fullpath) {
    OVERRIDABLE_STATIC(ReadString, fullpath);
    return ReadFile(fullpath).value_or("");
}

std::string FileUtils::ReadStringASCII(const std::string& fullpath) {
    OVERRIDABLE_STATIC(ReadStringASCII, fullpath);
    return encodings::FromAscii(ReadFile(fullpath).value_or(""));
}

std::string FileUtils::Readp(const std::string& filename) {
    OVERRIDABLE_STATIC(Readp, filename);
    return runtime::local::Read(filename);
}

std::string FileUtils::ReadByte(const std::string& filename) {
    OVERRIDABLE_STATIC(ReadByte, filename);
    return runtime::local::Read(filename);
}

std::optional<std::string> FileUtils::AuthGetFileData(const std::string& fileUrl) {
    OVERRIDABLE_STATIC(AuthGetFileData, fileUrl);
    try {
        return runtime::local::Read(fileUrl);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

runtime::Task<std::optional<std::string>> FileUtils::AsyncReadFile(std::string fullpath) {
    OVERRIDABLE_STATIC_ROUTINE(AsyncReadFile, fullpath);
    Debugger::LogError("read file ：" + fullpath);
    runtime::WebRequest request(fullpath);
    request.SetTimeout(5);
    co_await request.Send();
    Debugger::LogError(request.succeeded() ? "read file success ：" + fullpath : request.error());
    co_await runtime::NextFrame();
    if (!request.succeeded()) co_return std::nullopt;
    co_return request.TakeData();
}

int64_t FileUtils::SaveFile(const std::string& fullpath, std::string_view content, const Action& saveSucess) {
    OVERRIDABLE_STATIC(SaveFile, fullpath, content, saveSucess);
    const std::string folder = runtime::ReplaceAll(PathUtils::GetParentDir(fullpath), "file://", "");
    try {
        files::CreateFolders(folder);
    } catch (const std::exception& error) {
        Debugger::LogError(fmt::format("SaveFile() CreateDirectory Error! Dir:{0}, Error:{1}", folder, error.what()));
        return -1;
    }
    try {
        files::Replace(runtime::ReplaceAll(fullpath, "file://", ""), content);
        if (saveSucess) saveSucess();
        return std::ssize(content);
    } catch (const std::exception& error) {
        Debugger::LogError(fmt::format("SaveFile() Path:{0}, Error:{1}", fullpath, error.what()));
        return -1;
    }
}

void FileUtils::SaveImage(const std::string& fullpath, std::string_view content, const Action& saveSucess) {
    OVERRIDABLE_STATIC(SaveImage, fullpath, content, saveSucess);
    files::Replace(fullpath, content);
    if (saveSucess) saveSucess();
}

void FileUtils::CreatFile(const std::string& filePath, std::string_view bytes) {
    OVERRIDABLE_STATIC(CreatFile, filePath, bytes);
    CreateDirectory(filePath);
    files::Replace(filePath, bytes);
}

void FileUtils::CreateFile(const std::string& sPath, const std::string& sName, const std::string& sText, bool bAppend) {
    OVERRIDABLE_STATIC(CreateFile, sPath, sName, sText, bAppend);
    try {
        files::Replace(InFolder(sPath, sName), sText);
    } catch (const std::exception& error) {
        Debugger::LogError("FileUtilsCreateFile:" + runtime::FullTextOf(error));
    }
}

void FileUtils::CreateFile(const std::string& fullName, const std::string& info) {
    OVERRIDABLE_STATIC(CreateFile, fullName, info);
    files::Replace(fullName, info + "\n");
}

void FileUtils::AddFileContent(const std::string& path, const std::string& filename, const std::string& addInfo) {
    OVERRIDABLE_STATIC(AddFileContent, path, filename, addInfo);
    files::CreateFolders(path);
    files::Append(InFolder(path, filename), addInfo + "\n");
}

void FileUtils::AddFileContent(const std::string& filename, const std::string& addInfo) {
    OVERRIDABLE_STATIC(AddFileContent, filename, addInfo);
    files::Append(filename, addInfo + "\n");
}

void FileUtils::WriteBytes(const std::string& sDirectory, const std::string& sFileName, std::string_view bytes) {
    OVERRIDABLE_STATIC(WriteBytes, sDirectory, sFileName, bytes);
    try {
        files::CreateFolders(sDirectory);
        files::Replace(sDirectory + sFileName, bytes);
    } catch (const std::exception& error) {
        Debugger::LogError("FileUtilsWriteToFile,Exception:" + runtime::FullTextOf(error));
    }
}

void FileUtils::CreateDirectory(const std::string& filePath) {
    OVERRIDABLE_STATIC(CreateDirectory, filePath);
    if (const std::string folder = files::FolderOf(filePath); !folder.empty()) files::CreateFolders(folder);
}

bool FileUtils::FileExist(const std::string& filePath) {
    OVERRIDABLE_STATIC(FileExist, filePath);
    try {
        return runtime::local::Exists(filePath);
    } catch (const std::exception& error) {
        Debugger::LogError("FileUtilsError in GetFileSize:" + filePath + ",error:" + runtime::FullTextOf(error));
        return false;
    }
}

void FileUtils::DeleteFile(const std::string& sPath, const std::string& sName) {
    OVERRIDABLE_STATIC(DeleteFile, sPath, sName);
    if (const std::string path = InFolder(sPath, sName); files::IsFile(path)) files::Remove(path);
}

void FileUtils::DeleteFile(const std::string& fullpath) {
    OVERRIDABLE_STATIC(DeleteFile, fullpath);
    if (!files::IsFile(fullpath)) return Debugger::Log("文件不存在 path = " + fullpath);
    files::Remove(fullpath);
    Debugger::Log("删除文件成功 fullpath = " + fullpath);
}

void FileUtils::DeleteFolder(const std::string& folderPath) {
    OVERRIDABLE_STATIC(DeleteFolder, folderPath);
    if (files::IsFolder(folderPath)) files::Remove(folderPath);
}

void FileUtils::CopyDir(const std::string& srcPath, const std::string& aimPath) {
    OVERRIDABLE_STATIC(CopyDir, srcPath, aimPath);
    files::CopyTree(srcPath, aimPath);
}

void FileUtils::MoveFileToPath(const std::string& szMovePath, const std::string& szToPath, const Action& callBack) {
    OVERRIDABLE_STATIC(MoveFileToPath, szMovePath, szToPath, callBack);
    if (szToPath.empty() || !files::IsFolder(szMovePath)) return Debugger::Log("文件路径不存在 = " + szMovePath);
    Debugger::Log("szMovePath = " + szMovePath);
    files::CreateFolders(szToPath);

    const std::vector<std::string> entries = files::List(files::Absolute(szMovePath));
    for (const std::string& entry : entries) {
        if (!files::IsFolder(entry)) continue;
        MoveFileToPath(entry, runtime::ReplaceAll(entry, "TempPath", std::to_string(Constant::KIND_ID)), callBack);
        Debugger::Log(entry);
    }
    for (const std::string& entry : entries) {
        if (files::IsFile(entry)) files::Copy(entry, szToPath + "/" + files::NameOf(entry));
    }
}

std::optional<std::vector<std::string>> FileUtils::SearchMini(const std::string& path, const std::string& option,
                                                              bool top) {
    OVERRIDABLE_STATIC(SearchMini, path, option, top);
    if (path.empty()) return std::nullopt;
    std::vector<std::string> names;
    for (const std::string& entry : top ? files::List(path) : files::ListTree(path)) {
        const std::string name = files::NameOf(entry);
        if ((!top || files::IsFile(entry)) && ::fnmatch(option.c_str(), name.c_str(), 0) == 0) names.push_back(name);
    }
    return names;
}

void FileUtils::FileEncrypt(const std::string& path, const std::string& key) {
    OVERRIDABLE_STATIC(FileEncrypt, path, key);
    SaveOrThrow(path, key + ReadOrThrow(path));
}

void FileUtils::FileDecrypt(const std::string& path, const std::string& key) {
    OVERRIDABLE_STATIC(FileDecrypt, path, key);
    SaveOrThrow(path, resource_file::PayloadOf(ReadOrThrow(path)));
}

std::string FileUtils::FileDecryptReturnByte(const std::string& path, const std::string& key) {
    OVERRIDABLE_STATIC(FileDecryptReturnByte, path, key);
    Debugger::Log("FileDecryptReturnByte");
    std::string content = ReadOrThrow(path);
    content.erase(0, content.size() - resource_file::PayloadOf(content).size());
    return content;
}

std::string FileUtils::ByteArrayDecryptReturnByte(std::string_view oriData, const std::string& key) {
    OVERRIDABLE_STATIC(ByteArrayDecryptReturnByte, oriData, key);
    return std::string(resource_file::PayloadOf(oriData));
}

const std::string& FileUtils::WebFileDecryptReturnByte(std::string_view bytes) {
    OVERRIDABLE_STATIC(WebFileDecryptReturnByte, bytes);
    const std::string_view payload = resource_file::PayloadOf(bytes);
    byteLength = payload.size();
    return decryptData.replace(0, payload.size(), payload);
}

void FileUtils::FileEncryptLua(const std::string& path, const std::string& key) {
    OVERRIDABLE_STATIC(FileEncryptLua, path, key);
    const std::string content = FileExist(path) ? ReadOrThrow(path) : ReadFile(path).value_or("");
    SaveOrThrow(path, DESHelp::EncryptByteArray(content, key, CipherMode::ECB, PaddingMode::PKCS7).value_or(""));
}

std::optional<std::string> FileUtils::FileDecryptReturnByteLua(const std::string& path, const std::string& key) {
    OVERRIDABLE_STATIC(FileDecryptReturnByteLua, path, key);
    return DESHelp::DecipherByteArray(ReadFile(path).value_or(""), key, CipherMode::ECB, PaddingMode::PKCS7);
}

std::string FileUtils::GetFileBytesMD5(const std::string& filePath) {
    OVERRIDABLE_STATIC(GetFileBytesMD5, filePath);
    try {
        if (filePath.ends_with(".txt")) return GetFileMD5Hash(filePath);
        fileMD5.clear();
        if (FileExist(filePath)) fileMD5 = runtime::ToHex(Md5::Of(FileDecryptReturnByte(filePath, DESHelp::c_sKeyRes)));
        return fileMD5;
    } catch (const std::exception&) {
        return "文件没找到....";
    }
}

std::string FileUtils::GetFileMD5Hash(const std::string& filePath) {
    OVERRIDABLE_STATIC(GetFileMD5Hash, filePath);
    fileMD5.clear();
    try {
        if (FileExist(filePath)) fileMD5 = runtime::ToHex(Md5::Of(runtime::local::Read(filePath)));
        return fileMD5;
    } catch (const std::system_error& error) {
        if (error.code() != std::errc::no_such_file_or_directory) throw;
        fmt::print("{}\n", error.what());
        return "文件没有找到...";
    }
}
