// The program itself on a machine without a display: it says so in one line on standard error,
// with how to run it there, and ends with status 1 before the toolkit starts (a started toolkit
// would abort); with a platform named it starts as always.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

// The line, after why there is no display.
std::string NoDisplay(const std::string &why) {
    return "tallowick: no display here (" + why +
           "); run it under a virtual X server with 'xvfb-run tallowick' (Debian package xvfb), "
           "or serve it over VNC with 'QT_QPA_PLATFORM=vnc tallowick' and connect a VNC viewer "
           "to port 5900.\n";
}
const char kNothingSet[] = "DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset";

// The program of this build: the tests of a folder are built in build/tests/<folder>, the
// program in build/shell.
std::string ProgramPath() {
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path().parent_path() / "shell" / "tallowick").string();
}

// The program started with this test's environment less the three display variables, plus
// `extra` ("NAME=value"), its standard output and error each on a pipe.
class Program {
  public:
    Program(const std::vector<std::string> &arguments, const std::vector<std::string> &extra) {
        for (char **e = environ; *e != nullptr; e++) {
            std::string entry = *e;
            bool display = false;
            for (const char *name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="})
                display = display || entry.rfind(name, 0) == 0;
            if (!display)
                environment_.push_back(entry);
        }
        environment_.insert(environment_.end(), extra.begin(), extra.end());
        std::vector<std::string> words = {ProgramPath()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        int out[2], err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        std::vector<char *> argv = Pointers(words), envp = Pointers(environment_);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~Program() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
        close(err_);
    }
    bool Started() const { return pid_ > 0; }

    // Reads both pipes to their end and waits for the program: answers its wait status.
    int Finish() {
        out = ReadAll(out_);
        err = ReadAll(err_);
        int status = 0;
        waitpid(pid_, &status, 0);
        ended_ = true;
        return status;
    }

    // Whether the toolkit has loaded its platform plugin `plugin` in the running program:
    // watched until it has, or until the program has ended or a minute has passed.
    bool LoadsPlatform(const std::string &plugin) {
        for (int slice = 0; slice < 600; slice++) {
            std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
            std::stringstream text;
            text << maps.rdbuf();
            if (text.str().find(plugin) != std::string::npos)
                return true;
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                ended_ = true;
                return false;
            }
            poll(nullptr, 0, 100);
        }
        return false;
    }
    // Ends the running program: answers its wait status.
    int Kill() {
        kill(pid_, SIGKILL);
        return Finish();
    }

    std::string out, err;

  private:
    static std::vector<char *> Pointers(std::vector<std::string> &texts) {
        std::vector<char *> pointers;
        for (std::string &text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
        return pointers;
    }
    static std::string ReadAll(int fd) {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            text.append(buffer, (size_t)n);
        }
        return text;
    }

    std::vector<std::string> environment_;
    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    bool ended_ = false;
};

struct NoDisplayCase {
    const char *name;
    std::vector<std::string> arguments;
    std::vector<std::string> extra;
    std::string why = kNothingSet;
};

TEST(NoDisplayTest, TheProgramSaysInOneLineHowToRunItAndEndsWithStatus1) {
    const NoDisplayCase cases[] = {
        {"none of the three set", {}, {}},
        {"all three set but empty", {}, {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}},
        {"an account file named", {"march.acc"}, {}},
        {"X named without an X display",
         {},
         {"QT_QPA_PLATFORM=xcb"},
         "QT_QPA_PLATFORM is xcb and DISPLAY is unset"},
    };
    for (const NoDisplayCase &c : cases) {
        SCOPED_TRACE(c.name);
        Program program(c.arguments, c.extra);
        ASSERT_TRUE(program.Started()) << ProgramPath();
        int status = program.Finish();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1)
            << (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                  : "signal " + std::to_string(WTERMSIG(status)));
        EXPECT_EQ(program.err, NoDisplay(c.why));
        EXPECT_EQ(program.out, "");
    }
}

TEST(NoDisplayTest, WithAPlatformNamedTheProgramStarts) {
    Program program({}, {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(program.Started()) << ProgramPath();
    EXPECT_TRUE(program.LoadsPlatform("libqoffscreen")) << "the toolkit starts on offscreen";
    int status = program.Kill();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "it was still running, at its About box";
    EXPECT_EQ(program.err.find("no display"), std::string::npos) << program.err;
}

} // namespace
