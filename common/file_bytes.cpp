#include "common/file_bytes.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/paths.h"
#include "common/text_format.h"

#ifdef _WIN32
#include <windows.h>
#include <io.h>

#include "common/utf16.h"
#include "common/windows_error.h"
#else
#include <unistd.h>
#endif

namespace {

const char* const NotAFolder = "a folder, not a file";
const char* const NotADevice = "a device, not a file";
const char* const NotAPipe = "a pipe or FIFO, not a file";
const char* const NoSpace = "no space left on the device";

// Why the last write, flush or close failed: the system's words, but for
// a full disk, which Windows' C library says as "Invalid argument" (its
// ERROR_DISK_FULL becomes EINVAL; the code itself stays in _doserrno).
std::string WriteFailure()
{
#ifdef _WIN32
    if (_doserrno == ERROR_DISK_FULL || _doserrno == ERROR_HANDLE_DISK_FULL)
        return NoSpace;
#endif
    return errno == ENOSPC ? NoSpace : strerror(errno);
}

bool CannotWrite(const std::string& path, const std::string& why, std::string* error)
{
    *error = "cannot write " + path + ": " + why;
    return false;
}

bool CannotWrite(const std::string& path, std::string* error) { return CannotWrite(path, WriteFailure(), error); }

// Closes the file: "", or why something written to it did not reach it.
std::string Closed(FILE* file)
{
    // A failed write leaves its reason in errno, which a good close keeps.
    const bool written = !ferror(file);
    return fclose(file) != 0 || !written ? WriteFailure() : "";
}

// The words for a Windows device in a path, or "" when it has none.
std::string DeviceReason(const std::string& path)
{
    const std::string device = WindowsDeviceIn(path);
    return device.empty() ? "" : "'" + device + "' is a Windows device name, not a file name";
}

std::string SizeText(size_t bytes)
{
    constexpr size_t KiB = 1024, MiB = KiB * KiB;
    const size_t unit = bytes >= MiB && bytes % MiB == 0 ? MiB : bytes >= KiB && bytes % KiB == 0 ? KiB : 1;
    return Format("%llu %s", (unsigned long long)(bytes / unit), unit == MiB ? "MiB" : unit == KiB ? "KiB" : "bytes");
}

#ifdef _WIN32
// The system's words for a failed open, as the C library says them.
std::string OpenFailure(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return strerror(ENOENT);
    case ERROR_ACCESS_DENIED:
        return strerror(EACCES);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "another program has it open";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return NoSpace;
    default:
        return WindowsErrorText(code);
    }
}

// The regular file open for reading, its size in *size; null with the
// reason when it is not one.
FILE* OpenRegularFile(const std::string& path, uint64_t* size, std::string* why)
{
    // Backup semantics opens a folder too, so that it can be told apart.
    HANDLE handle = CreateFileW(Utf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        *why = OpenFailure(GetLastError());
        return nullptr;
    }
    const DWORD type = GetFileType(handle);
    BY_HANDLE_FILE_INFORMATION information;
    const bool known = type == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information);
    if (!known || (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *why = known ? NotAFolder : type == FILE_TYPE_PIPE ? NotAPipe : NotADevice;
        CloseHandle(handle);
        return nullptr;
    }
    *size = uint64_t(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
    const int descriptor = _open_osfhandle(intptr_t(handle), _O_RDONLY | _O_BINARY);
    FILE* file = descriptor < 0 ? nullptr : _fdopen(descriptor, "rb");
    if (!file) {
        *why = strerror(errno);
        descriptor < 0 ? CloseHandle(handle) : _close(descriptor);
    }
    return file;
}

FILE* OpenFile(const std::string& path, const char* mode)
{
    return _wfopen(Utf16(path).c_str(), Utf16(mode).c_str());
}

// A new file, never one already there; null with the reason, *taken when
// the name was.
FILE* CreateNewFile(const std::string& path, FileKind kind, bool* taken, std::string* why)
{
    HANDLE handle = CreateFileW(Utf16(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        *taken = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
        *why = OpenFailure(code);
        return nullptr;
    }
    const int descriptor = _open_osfhandle(intptr_t(handle), kind == FileKind::Text ? _O_TEXT : _O_BINARY);
    FILE* file = descriptor < 0 ? nullptr : _fdopen(descriptor, kind == FileKind::Text ? "w" : "wb");
    if (!file) {
        *why = strerror(errno);
        descriptor < 0 ? CloseHandle(handle) : _close(descriptor);
        DeleteFileW(Utf16(path).c_str());
    }
    return file;
}

// from takes to's place, replacing what was there; "" or why not.
std::string Replace(const std::string& from, const std::string& to)
{
    if (MoveFileExW(Utf16(from).c_str(), Utf16(to).c_str(), MOVEFILE_REPLACE_EXISTING))
        return "";
    return OpenFailure(GetLastError());
}

int ProcessNumber() { return int(GetCurrentProcessId()); }
#else
FILE* OpenRegularFile(const std::string& path, uint64_t* size, std::string* why)
{
    // Not blocking: a FIFO with no writer would wait at the open.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status;
    if (descriptor < 0 || fstat(descriptor, &status) != 0) {
        *why = strerror(errno);
        if (descriptor >= 0)
            close(descriptor);
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        *why = S_ISDIR(status.st_mode) ? NotAFolder : S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) ? NotAPipe
                                                                                                          : NotADevice;
        close(descriptor);
        return nullptr;
    }
    *size = uint64_t(status.st_size);
    FILE* file = fdopen(descriptor, "rb");
    if (!file) {
        *why = strerror(errno);
        close(descriptor);
    }
    return file;
}

FILE* OpenFile(const std::string& path, const char* mode) { return fopen(path.c_str(), mode); }

FILE* CreateNewFile(const std::string& path, FileKind, bool* taken, std::string* why)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "w");
    if (!file) {
        *taken = errno == EEXIST;
        *why = WriteFailure();
        if (descriptor >= 0) {
            close(descriptor);
            unlink(path.c_str());
        }
    }
    return file;
}

std::string Replace(const std::string& from, const std::string& to)
{
    return rename(from.c_str(), to.c_str()) == 0 ? "" : WriteFailure();
}

int ProcessNumber() { return int(getpid()); }
#endif

// Beside path, hidden, and told apart from another writer's of the same
// name by the process and a count.
std::string TemporaryName(const std::string& path, int count)
{
    std::filesystem::path name = PathFromUtf8(path);
    const std::string hidden = Format(".%s.%d-%d.tmp", Utf8Of(name.filename()).c_str(), ProcessNumber(), count);
    return Utf8Of(name.replace_filename(PathFromUtf8(hidden)));
}

// Whether a whole file takes the name over: nothing is there, or a file.
// A device or a FIFO is written in place; a folder or a Windows device
// name is refused as OpenForWriting refuses it.
bool TakenOver(const std::string& path)
{
    if (!WindowsDeviceIn(path).empty())
        return false;
    std::error_code ignored;
    const std::filesystem::file_status status = std::filesystem::status(PathFromUtf8(path), ignored);
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

// Up to count bytes of the regular file at path.
bool ReadUpTo(const std::string& path, size_t count, std::vector<uint8_t>* bytes, std::string* why)
{
    bytes->clear();
    uint64_t size = 0;
    FILE* file = OpenRegularFile(path, &size, why);
    if (!file)
        return false;
    // Room for what the file says it holds; it may change while it is read.
    bytes->reserve(size_t(std::min<uint64_t>(size, count)));
    uint8_t chunk[65536];
    size_t got = 1;
    while (bytes->size() < count && got > 0) {
        got = fread(chunk, 1, std::min(sizeof chunk, count - bytes->size()), file);
        bytes->insert(bytes->end(), chunk, chunk + got);
    }
    const bool failed = ferror(file);
    if (failed)
        *why = strerror(errno);
    fclose(file);
    if (failed)
        bytes->clear();
    return !failed;
}

// True when *bytes, read up to one past max_bytes, are within it.
bool Within(size_t max_bytes, std::vector<uint8_t>* bytes)
{
    if (bytes->size() <= max_bytes)
        return true;
    bytes->clear();
    return false;
}

size_t OnePast(size_t max_bytes) { return max_bytes == SIZE_MAX ? max_bytes : max_bytes + 1; }

}  // namespace

bool ReadFileBytes(const std::string& path, size_t max_bytes, std::vector<uint8_t>* bytes, std::string* why)
{
    if (!ReadUpTo(path, OnePast(max_bytes), bytes, why))
        return false;
    if (Within(max_bytes, bytes))
        return true;
    *why = "larger than " + SizeText(max_bytes);
    return false;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes)
{
    std::string why;
    return ReadUpTo(path, SIZE_MAX, bytes, &why);
}

bool ReadFileHead(const std::string& path, size_t count, std::vector<uint8_t>* bytes, std::string* why)
{
    return ReadUpTo(path, count, bytes, why);
}

FILE* OpenForWriting(const std::string& path, FileKind kind, std::string* error)
{
    const std::string device = DeviceReason(path);
    if (!device.empty()) {
        CannotWrite(path, device, error);
        return nullptr;
    }
    FILE* file = OpenFile(path, kind == FileKind::Text ? "w" : "wb");
    if (!file)
        CannotWrite(path, error);
    return file;
}

bool FinishWriting(FILE* file, const std::string& path, std::string* error)
{
    const std::string why = Closed(file);
    return why.empty() || CannotWrite(path, why, error);
}

bool WholeFile::Open(const std::string& path, FileKind kind, std::string* error)
{
    Drop();
    path_ = path;
    if (!TakenOver(path)) {
        file_ = OpenForWriting(path, kind, error);
        return file_ != nullptr;
    }
    // Only a name left behind by a process of the same number, killed
    // before it could remove it, is ever taken.
    constexpr int Tries = 100;
    std::string why;
    bool taken = true;
    for (int count = 0; !file_ && taken && count < Tries; ++count) {
        temporary_ = TemporaryName(path, count);
        file_ = CreateNewFile(temporary_, kind, &taken, &why);
    }
    if (file_)
        return true;
    temporary_.clear();
    return CannotWrite(path, why, error);
}

bool WholeFile::Commit(std::string* error)
{
    if (!file_)
        return CannotWrite(path_, "it was never opened", error);
    FILE* file = file_;
    file_ = nullptr;
    if (temporary_.empty())
        return FinishWriting(file, path_, error);
    std::string why = Closed(file);
    if (why.empty())
        why = Replace(temporary_, path_);
    if (why.empty()) {
        temporary_.clear();
        return true;
    }
    Drop();
    return CannotWrite(path_, why, error);
}

void WholeFile::Drop()
{
    if (file_)
        fclose(file_);
    file_ = nullptr;
    if (temporary_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(PathFromUtf8(temporary_), ignored);
    temporary_.clear();
}

bool WriteFileBytes(const std::string& path, const void* bytes, size_t size, std::string* error)
{
    WholeFile file;
    if (!file.Open(path, FileKind::Binary, error))
        return false;
    fwrite(bytes, 1, size, file.file());
    return file.Commit(error);
}

bool MakeFolder(const std::string& path, std::string* error)
{
    if (path.empty())
        return true;
    std::string reason = DeviceReason(path);
    std::error_code code;
    if (reason.empty())
        std::filesystem::create_directories(PathFromUtf8(path), code);
    if (code)
        reason = code == std::errc::no_space_on_device ? NoSpace : code.message();
    if (reason.empty())
        return true;
    *error = "cannot create folder " + path + ": " + reason;
    return false;
}

bool MakeFolderOf(const std::string& file, std::string* error)
{
    return MakeFolder(Utf8Of(PathFromUtf8(file).parent_path()), error);
}
