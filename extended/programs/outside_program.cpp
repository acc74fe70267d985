/*
 * Runs helper programs as child processes and gives them a folder to work in. A caller makes a
 * scratch folder, may put input there with write_text_file, and calls run_program, which spawns
 * the child and leaves the waiting to wait_for_child. Nothing is remembered between calls, so the
 * caller keeps the folder's path and hands it to remove_scratch_folder when done.
 */
#include "extended/programs/outside_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

extern char** environ;

std::optional<std::string> make_scratch_folder(const char* tag) {
    const char* tmp = std::getenv("TMPDIR");
    // A relative TMPDIR is passed over for /tmp, since the path must also hold for a child that
    // runs in another folder. mkdtemp writes the unique name over the X's in pattern itself.
    std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/velmo-" + tag + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) return std::nullopt;
    return pattern;
}

void remove_scratch_folder(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

int run_program(const std::string& folder, const std::vector<std::string>& argv, int seconds,
                const std::vector<std::string>& settings) {
    if (argv.empty()) return -1;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> env_text;
    std::vector<std::string> own{"openout_any=p"};
    own.insert(own.end(), settings.begin(), settings.end());
    // True when own sets the variable, which is then left out of the copied environment so that
    // the child doesn't get the name twice. Names compare up to the '=': TEXINPUTS=a in own drops
    // TEXINPUTS=b.
    const auto set_here = [&own](std::string_view var) {
        const std::string_view name = var.substr(0, var.find('='));
        for (const std::string& s : own)
            if (std::string_view(s).substr(0, s.find('=')) == name) return true;
        return false;
    };
    for (char** e = environ; e && *e; ++e)
        if (!set_here(*e)) env_text.emplace_back(*e);
    env_text.insert(env_text.end(), own.begin(), own.end());
    std::vector<char*> env;
    // The pointers are taken only once env_text is complete; growing it later could move the
    // strings and leave them dangling.
    for (std::string& s : env_text) env.push_back(s.data());
    env.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> arg_ptrs;
    for (std::string& a : args) arg_ptrs.push_back(a.data());
    arg_ptrs.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, arg_ptrs[0], &actions, nullptr, arg_ptrs.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    return wait_for_child(pid, seconds);
}

int wait_for_child(pid_t pid, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    for (;;) {
        // With WNOHANG the result is 0 while the child runs, so the loop polls every 5 ms until
        // the deadline. After SIGKILL a blocking waitpid collects the child, which would otherwise
        // stay a zombie.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool write_text_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

bool program_on_path(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (dir.empty()) continue;
        std::error_code ec;
        const std::filesystem::path candidate = std::filesystem::path(std::string(dir)) / std::string(program);
        // Folders can carry the execute bit too, hence the test for a regular file.
        if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}
