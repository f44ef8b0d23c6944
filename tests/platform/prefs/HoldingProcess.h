#pragma once
// A forked child that does some set-up (takes a lock, opens a database, ...), tells the test
// whether it worked, and then holds on to what it has until it is killed, as a running game
// would. Killing it (at the latest when the object goes) drops everything it held at once, as a
// crash does.

#include "platform/core/Log.h"

#include <csignal>
#include <functional>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine::Testing
{

class HoldingProcess
{
public:
    // Returns once the child has run setUp; Ready() says whether setUp returned true.
    explicit HoldingProcess(const std::function<bool()>& setUp)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
        {
            Log::SetStderrEnabled(false);
            char signal = setUp() ? 'y' : 'n';
            (void)!write(ready[1], &signal, 1);
            pause();
            _exit(0);
        }
        char signal = 0;
        m_ready = m_pid > 0 && read(ready[0], &signal, 1) == 1 && signal == 'y';
        close(ready[0]);
        close(ready[1]);
    }

    ~HoldingProcess() { Kill(); }
    HoldingProcess(const HoldingProcess&) = delete;
    HoldingProcess& operator=(const HoldingProcess&) = delete;

    bool Ready() const { return m_ready; }
    pid_t Pid() const { return m_pid; }

    void Kill()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_ready = false;
};

} // namespace Engine::Testing
