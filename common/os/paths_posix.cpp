/*
 * Splits and joins paths as plain text and asks the system only for what text cannot tell: the
 * current folder, file identity, the loaded module and the running program. programFolder() takes
 * the name from the program's own file and hands it to folderOfProgram(), which picks the base
 * folder from the environment or the user's home. Nothing here creates a folder.
 */
#include "paths.h"

#include <dlfcn.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "process.h"

namespace fiscal::os {
namespace {

std::string homeFolder()
{
    if (const auto home = variable("HOME"); home && !home->empty())
        return *home;
    // The record belongs to the C library and a later call may overwrite it, so the name is
    // returned as a copy.
    if (const passwd *user = ::getpwuid(::getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

// The executable's own name: the command "kesta" is a link to "Kesta".
std::string programName()
{
    const std::string file = programFile();
    // Without a readable /proc link the name the program was started by has to do.
    if (file.empty())
        return program_invocation_short_name;
    return fileNameOf(file);
}

}  // namespace

std::string programFile()
{
    char target[4096];
    const ssize_t size = ::readlink("/proc/self/exe", target, sizeof target - 1);
    if (size <= 0)
        return {};
    // readlink adds no terminating zero, so the length it returned is used.
    return std::string(target, static_cast<std::size_t>(size));
}

bool isAbsolute(const std::string &path) { return !path.empty() && path[0] == '/'; }

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "/a/b" gives "/a"; "/a" gives "/", not an empty string.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    // A path ending in a slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joined(const std::string &folder, const std::string &name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string absolute(const std::string &path)
{
    if (isAbsolute(path))
        return path;
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        // Only a buffer too small is retried, 4096 then 8192 and so on; on other errors the path
        // comes back still relative.
        if (errno != ERANGE)
            return path;
        buffer.resize(buffer.size() * 2);
    }
    return path.empty() ? std::string(buffer.data()) : joined(buffer.data(), path);
}

std::string tempFolder()
{
    const auto tmp = variable("TMPDIR");
    return tmp && !tmp->empty() ? *tmp : "/tmp";
}

bool sameFile(const std::string &a, const std::string &b)
{
    struct stat first{}, second{};
    // Device and inode together identify a file, so links to it match under different names.
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string modulePath(const void *address)
{
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return {};
    return info.dli_fname;
}

std::string programFolder(std::string &problem) { return folderOfProgram(programName(), problem); }

std::string folderOfProgram(const std::string &program, std::string &problem)
{
    std::string base;
    // A relative XDG_STATE_HOME is ignored, as the base-directory rules say.
    if (const auto state = variable("XDG_STATE_HOME"); state && isAbsolute(*state)) {
        base = *state;
    } else {
        const std::string home = homeFolder();
        if (home.empty()) {
            problem = "no home folder (HOME is not set)";
            return {};
        }
        base = home + "/.local/state";
    }
    return base + "/fiscal-printer-tools/" + program;
}

}  // namespace fiscal::os
