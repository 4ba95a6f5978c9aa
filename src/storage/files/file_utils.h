#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/loop/task.h"

/// Whole-file operations. Readers also take local addresses, such as those into the package. No writer touches the
/// old file before the new content is safely in place. Unless its comment says otherwise, an operation throws when
/// it fails. Despite their names, none applies a cipher, and the keys that readers take are not used.
///
/// An operation that takes a folder and a name joins them with "//".
class FileUtils {
public:
    using Action = std::function<void()>;

    /// The result of the last of the two digest operations. Like the two below, for one thread at a time.
    static inline std::string fileMD5;
    /// The buffer of `WebFileDecryptReturnByte`, and the length of the payload in it.
    static inline std::string decryptData;
    static inline size_t byteLength = 0;

    /// Logs and gives nothing on failure.
    static std::optional<std::string> ReadFile(const std::string& fullpath);
    /// Text; "" on failure, without a log line.
    static std::string ReadFile(const std::string& sPath, const std::string& sName);
    /// These two log and give "" on failure.
    static std::string ReadString(const std::string& fullpath);
    static std::string ReadStringASCII(const std::string& fullpath);
    static std::string Readp(const std::string& filename);
    static std::string ReadByte(const std::string& filename);
    /// Nothing on failure, without a log line.
    static std::optional<std::string> AuthGetFileData(const std::string& fileUrl);
    /// Through a web request. Logs and gives nothing on failure.
    static runtime::Task<std::optional<std::string>> AsyncReadFile(std::string fullpath);

    /// Gives the count of bytes, or logs and gives -1. The action runs once the file is in place.
    static int64_t SaveFile(const std::string& fullpath, std::string_view content, const Action& saveSucess = nullptr);
    static void SaveImage(const std::string& fullpath, std::string_view content, const Action& saveSucess);
    static void CreatFile(const std::string& filePath, std::string_view bytes);
    /// Always writes the file afresh: `bAppend` has no effect. A failure is logged.
    static void CreateFile(const std::string& sPath, const std::string& sName, const std::string& sText, bool bAppend);
    /// These three end the text with a line feed.
    static void CreateFile(const std::string& fullName, const std::string& info);
    static void AddFileContent(const std::string& path, const std::string& filename, const std::string& addInfo);
    static void AddFileContent(const std::string& filename, const std::string& addInfo);
    /// Joins the two without a separator. A failure is logged.
    static void WriteBytes(const std::string& sDirectory, const std::string& sFileName, std::string_view bytes);

    /// Creates the folder that a file is to go into.
    static void CreateDirectory(const std::string& filePath);
    /// Never throws.
    static bool FileExist(const std::string& filePath);
    static void DeleteFile(const std::string& sPath, const std::string& sName);
    static void DeleteFile(const std::string& fullpath);
    static void DeleteFolder(const std::string& folderPath);
    static void CopyDir(const std::string& srcPath, const std::string& aimPath);
    /// Copies a folder's files to the target, and each subfolder to its own path with "TempPath" replaced by the
    /// kind id. Nothing is removed, and `callBack` is not called.
    static void MoveFileToPath(const std::string& szMovePath, const std::string& szToPath, const Action& callBack);
    /// The names of the files that match a wildcard pattern; nothing for an empty path.
    static std::optional<std::vector<std::string>> SearchMini(const std::string& path, const std::string& option,
                                                              bool top);

    /// Puts the key in front of the file as its resource header, and takes it off again.
    static void FileEncrypt(const std::string& path, const std::string& key);
    static void FileDecrypt(const std::string& path, const std::string& key);
    /// These three give what follows the header.
    static std::string FileDecryptReturnByte(const std::string& path, const std::string& key);
    static std::string ByteArrayDecryptReturnByte(std::string_view oriData, const std::string& key);
    /// In a shared buffer that never shrinks: only its first `byteLength` bytes are the payload, until the next call.
    static const std::string& WebFileDecryptReturnByte(std::string_view bytes);
    /// Script files have no header. The first leaves the content as it is; the second gives it, or nothing.
    static void FileEncryptLua(const std::string& path, const std::string& key);
    static std::optional<std::string> FileDecryptReturnByteLua(const std::string& path, const std::string& key);

    /// The digest that manifests carry. "" for a missing file, and a text that is no digest for an unreadable one.
    static std::string GetFileBytesMD5(const std::string& filePath);
    /// Of the whole file; "" for a missing one.
    static std::string GetFileMD5Hash(const std::string& filePath);
};
