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
constexpr intptr_t NoHandle = WholeFile::NoHandle;

// The system's words for an errno, and a full disk as on every system.
std::string ErrnoWords(int code) { return code == ENOSPC ? NoSpace : strerror(code); }

// Why the last write, flush or close of a stream failed. Windows' C
// library says a full disk as "Invalid argument" (it turns ERROR_DISK_FULL
// into EINVAL), and keeps the code itself in _doserrno.
std::string WriteFailure()
{
#ifdef _WIN32
    if (_doserrno == ERROR_DISK_FULL || _doserrno == ERROR_HANDLE_DISK_FULL)
        return NoSpace;
#endif
    return ErrnoWords(errno);
}

bool CannotWrite(const std::string& path, const std::string& why, std::string* error)
{
    *error = "cannot write " + path + ": " + why;
    return false;
}

bool CannotWrite(const std::string& path, std::string* error) { return CannotWrite(path, WriteFailure(), error); }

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
// The system's words for a failed call, as the C library says them.
std::string WindowsWords(DWORD code)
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
        *why = WindowsWords(GetLastError());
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

// The file created for writing, or emptied; anew, only if the name is
// free (*taken when it is not). NoHandle, with why, when it cannot be.
intptr_t CreateForWriting(const std::string& path, bool anew, bool* taken, std::string* why)
{
    HANDLE handle = CreateFileW(Utf16(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, anew ? CREATE_NEW : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
        return intptr_t(handle);
    const DWORD code = GetLastError();
    *taken = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
    *why = WindowsWords(code);
    return NoHandle;
}

// Every byte written where the file stands; "" or why not. A short write
// is carried on, so that a full disk is said as the system says it.
std::string WriteAll(intptr_t handle, const uint8_t* bytes, size_t size)
{
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(HANDLE(handle), bytes, DWORD(std::min<size_t>(size, 1 << 30)), &written, nullptr))
            return WindowsWords(GetLastError());
        if (written == 0)
            return NoSpace;
        bytes += written;
        size -= written;
    }
    return "";
}

bool MoveTo(intptr_t handle, uint64_t offset)
{
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(offset);
    return SetFilePointerEx(HANDLE(handle), at, nullptr, FILE_BEGIN);
}

std::string CloseFile(intptr_t handle) { return CloseHandle(HANDLE(handle)) ? "" : WindowsWords(GetLastError()); }

// from takes to's place, replacing what was there; "" or why not.
std::string Replace(const std::string& from, const std::string& to)
{
    if (MoveFileExW(Utf16(from).c_str(), Utf16(to).c_str(), MOVEFILE_REPLACE_EXISTING))
        return "";
    return WindowsWords(GetLastError());
}

// Whether a whole file takes the name over: nothing is there, or a file.
// A device or a FIFO is written in place, and a folder refused as the
// system refuses it. Asked of the handle: Wine gives a Linux device the
// attributes of a file.
bool TakenOver(const std::string& path)
{
    HANDLE handle = CreateFileW(Utf16(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return true;  // nothing there, or the making of the file will say why not
    BY_HANDLE_FILE_INFORMATION information;
    const bool file = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information) &&
                      !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(handle);
    return file;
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

intptr_t CreateForWriting(const std::string& path, bool anew, bool* taken, std::string* why)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (anew ? O_EXCL : O_TRUNC), 0666);
    if (descriptor >= 0)
        return descriptor;
    *taken = errno == EEXIST;
    *why = ErrnoWords(errno);
    return NoHandle;
}

std::string WriteAll(intptr_t handle, const uint8_t* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(int(handle), bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? ErrnoWords(errno) : NoSpace;
        bytes += written;
        size -= size_t(written);
    }
    return "";
}

bool MoveTo(intptr_t handle, uint64_t offset) { return lseek(int(handle), off_t(offset), SEEK_SET) >= 0; }

std::string CloseFile(intptr_t handle) { return close(int(handle)) == 0 ? "" : ErrnoWords(errno); }

std::string Replace(const std::string& from, const std::string& to)
{
    return rename(from.c_str(), to.c_str()) == 0 ? "" : ErrnoWords(errno);
}

bool TakenOver(const std::string& path)
{
    std::error_code ignored;
    const std::filesystem::file_status status = std::filesystem::status(PathFromUtf8(path), ignored);
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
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
        *error = "cannot write " + path + ": " + device;
        return nullptr;
    }
    FILE* file = OpenFile(path, kind == FileKind::Text ? "w" : "wb");
    if (!file)
        CannotWrite(path, error);
    return file;
}

bool FinishWriting(FILE* file, const std::string& path, std::string* error)
{
    // A failed write leaves its reason in errno, which a good close keeps.
    const bool written = !ferror(file);
    if (fclose(file) != 0 || !written)
        return CannotWrite(path, error);
    return true;
}

bool WholeFile::Open(const std::string& path, std::string* error)
{
    Drop();
    path_ = path;
    const std::string device = DeviceReason(path);
    if (!device.empty())
        return CannotWrite(path, device, error);
    std::string why;
    bool taken = true;
    if (!TakenOver(path))
        handle_ = CreateForWriting(path, false, &taken, &why);
    else {
        // Only a name left behind by a process of the same number, killed
        // before it could remove it, is ever taken.
        constexpr int Tries = 100;
        for (int count = 0; handle_ == NoHandle && taken && count < Tries; ++count) {
            temporary_ = TemporaryName(path, count);
            handle_ = CreateForWriting(temporary_, true, &taken, &why);
        }
    }
    if (handle_ != NoHandle)
        return true;
    temporary_.clear();
    return CannotWrite(path, why, error);
}

void WholeFile::Write(const void* bytes, size_t size)
{
    if (handle_ != NoHandle && failure_.empty())
        failure_ = WriteAll(handle_, static_cast<const uint8_t*>(bytes), size);
    written_ += size;
}

void WholeFile::WriteAt(uint64_t offset, const void* bytes, size_t size)
{
    if (handle_ == NoHandle || !failure_.empty())
        return;
    if (!MoveTo(handle_, offset))
        failure_ = "cannot go back in it";
    else
        failure_ = WriteAll(handle_, static_cast<const uint8_t*>(bytes), size);
    if (failure_.empty() && !MoveTo(handle_, written_))
        failure_ = "cannot go back to its end";
}

bool WholeFile::Commit(std::string* error)
{
    if (handle_ == NoHandle)
        return CannotWrite(path_, "it was never opened", error);
    std::string why = failure_;
    const std::string closed = CloseFile(handle_);
    handle_ = NoHandle;
    if (why.empty())
        why = closed;
    if (why.empty() && !temporary_.empty())
        why = Replace(temporary_, path_);
    if (why.empty()) {
        temporary_.clear();
        written_ = 0;
        return true;
    }
    Drop();
    return CannotWrite(path_, why, error);
}

void WholeFile::Drop()
{
    if (handle_ != NoHandle)
        CloseFile(handle_);
    handle_ = NoHandle;
    failure_.clear();
    written_ = 0;
    if (temporary_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(PathFromUtf8(temporary_), ignored);
    temporary_.clear();
}

bool WriteFileBytes(const std::string& path, const void* bytes, size_t size, std::string* error)
{
    WholeFile file;
    if (!file.Open(path, error))
        return false;
    file.Write(bytes, size);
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
