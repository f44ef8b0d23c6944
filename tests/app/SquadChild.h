#pragma once
// The built `squad` program run as a child process, for tests that need a real process: its
// exit status, a kill in the middle, a restart on the same data folder. The program sits beside
// the test binaries: <build>/app/squad for <build>/tests/<suite>.

#include "app/StageReport.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Squad::Testing
{

inline std::filesystem::path SquadProgram()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / "app" / "squad";
}

class SquadChild
{
public:
    // Starts the program with `args`, stdout to a pipe that Lines() reads, stderr to a file.
    explicit SquadChild(const std::vector<std::string>& args, const std::filesystem::path& stderrFile)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
        {
            dup2(fds[1], STDOUT_FILENO);
            const int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0)
                dup2(err, STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const std::string program = SquadProgram().string();
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& arg : args)
                argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        m_out = fds[0];
    }
    ~SquadChild()
    {
        if (m_pid > 0 && !m_reaped)
        {
            kill(m_pid, SIGKILL);
            Wait();
        }
        if (m_out >= 0)
            close(m_out);
    }
    SquadChild(const SquadChild&) = delete;
    SquadChild& operator=(const SquadChild&) = delete;

    bool Started() const { return m_pid > 0 && m_out >= 0; }

    // The next whole line of stdout, waiting up to `timeout`; nothing at the end or on timeout.
    std::optional<std::string> NextLine(std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;)
        {
            const size_t newline = m_buffer.find('\n');
            if (newline != std::string::npos)
            {
                std::string line = m_buffer.substr(0, newline);
                m_buffer.erase(0, newline + 1);
                m_all += line + "\n";
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd entry{m_out, POLLIN, 0};
            if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) != 1)
                return std::nullopt;
            char chunk[4096];
            const ssize_t got = read(m_out, chunk, sizeof chunk);
            if (got <= 0)
                return std::nullopt;
            m_buffer.append(chunk, static_cast<size_t>(got));
        }
    }

    // The next stage line, skipping other output.
    std::optional<StageLine> NextStage(std::chrono::milliseconds timeout)
    {
        while (std::optional<std::string> line = NextLine(timeout))
            if (std::optional<StageLine> stage = StageLine::Parse(*line))
                return stage;
        return std::nullopt;
    }

    // Reads stdout to its end and waits for the exit; the exit status, or -signal.
    int Finish(std::chrono::milliseconds timeout)
    {
        while (NextLine(timeout))
        {
        }
        return Wait();
    }

    void Kill() const { kill(m_pid, SIGKILL); }

    int Wait()
    {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    // Everything read from stdout so far.
    const std::string& Output() const { return m_all; }

    std::vector<StageLine> Stages() const
    {
        std::vector<StageLine> stages;
        size_t start = 0;
        while (start < m_all.size())
        {
            const size_t end = m_all.find('\n', start);
            if (std::optional<StageLine> stage = StageLine::Parse(m_all.substr(start, end - start)))
                stages.push_back(*stage);
            start = end == std::string::npos ? m_all.size() : end + 1;
        }
        return stages;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    bool m_reaped = false;
    std::string m_buffer;
    std::string m_all;
};

} // namespace Squad::Testing
