#include "StandInTimeService.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace tavorin::e2e {

namespace {

// Starts `argv` with DBUS_SYSTEM_BUS_ADDRESS set to `bus` (unless empty) and returns its pid
// once it has printed its first line, which goes into `line`; -1 if it did not within 10 s.
pid_t StartAndReadLine(const std::vector<const char*>& argv, const std::string& bus,
                       std::string& line) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    // The bus's complaints about its file limit and the like are no test's business.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    if (!bus.empty()) setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.c_str(), 1);
    execvp(argv[0], const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  close(out[1]);
  line.clear();
  pollfd readable{out[0], POLLIN, 0};
  char c = 0;
  while (poll(&readable, 1, 10000) == 1 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  if (c != '\n' && pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

}  // namespace

StandInTimeService::StandInTimeService(const std::string& answer, const std::string& recordFile)
    : recordFile_(recordFile) {
  std::string address;
  bus_ = StartAndReadLine(
      {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1", nullptr}, "",
      address);
  if (bus_ < 0 || address.empty()) return;
  address_ = address;
  if (!Answer(answer)) address_.clear();
}

StandInTimeService::~StandInTimeService() {
  Stop(service_);
  ThawBus();
  Stop(bus_);
}

bool StandInTimeService::Answer(const std::string& answer) {
  Stop(service_);
  service_ = -1;
  if (answer.empty()) return true;
  std::string ready;
  service_ =
      StartAndReadLine({TAVORIN_TIME_SERVICE_STANDIN, answer.c_str(), recordFile_.c_str(), nullptr},
                       address_, ready);
  return service_ > 0 && ready == "ready";
}

void StandInTimeService::FreezeBus() {
  if (bus_ > 0) kill(bus_, SIGSTOP);
}

void StandInTimeService::ThawBus() {
  if (bus_ > 0) kill(bus_, SIGCONT);
}

}  // namespace tavorin::e2e
