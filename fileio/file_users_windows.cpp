/*
 * Asks the Restart Manager which programs hold a file open and puts their names into a sentence
 * for the user. A session is started, the file registered and the process list fetched, in that
 * order, and the session object ends the session on every way out. A failure at any step gives an
 * empty list, and the sentence then names no program.
 */
#include "fileio/file_users_windows.h"

#include <windows.h>
// After windows.h, which it needs.
#include <restartmanager.h>

#include <vector>

#include "fileio/windows_path.h"

namespace FileIO {

namespace {

// Owns one session; a copy would end the same session twice, so copying is ruled out.
class TRestartManagerSession {
 public:
  TRestartManagerSession() {
    WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
    started_ = ::RmStartSession(&session_, 0, key) == ERROR_SUCCESS;
  }
  ~TRestartManagerSession() {
    if (started_) ::RmEndSession(session_);
  }
  TRestartManagerSession(const TRestartManagerSession&) = delete;
  TRestartManagerSession& operator=(const TRestartManagerSession&) = delete;

  bool Started() const { return started_; }
  DWORD Get() const { return session_; }

 private:
  DWORD session_ = 0;
  bool started_ = false;
};

// The names of the programs that hold Path open, as the Restart Manager knows them; none
// when it cannot tell.
std::vector<std::string> ProgramsUsing(const std::wstring& Path) {
  TRestartManagerSession session;
  if (!session.Started()) return {};
  LPCWSTR files[] = {Path.c_str()};
  if (::RmRegisterResources(session.Get(), 1, files, 0, nullptr, 0, nullptr) != ERROR_SUCCESS) {
    return {};
  }
  std::vector<RM_PROCESS_INFO> processes;
  UINT needed = 0, count = 0;
  DWORD reasons = 0;
  // Without a buffer this call only asks for the size: it reports ERROR_MORE_DATA and sets needed
  // when there are programs to list.
  DWORD result = ::RmGetList(session.Get(), &needed, &count, nullptr, &reasons);
  // The list can grow between the calls.
  for (int attempt = 0; result == ERROR_MORE_DATA && attempt < 3; ++attempt) {
    processes.resize(needed);
    // Goes in as the buffer's capacity and comes back as the number of entries filled.
    count = needed;
    result = ::RmGetList(session.Get(), &needed, &count, processes.data(), &reasons);
  }
  if (result != ERROR_SUCCESS) return {};
  processes.resize(count);
  std::vector<std::string> names;
  for (const RM_PROCESS_INFO& process : processes) {
    const std::string name = Utf8FromWide(process.strAppName);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

}  // namespace

std::string InUseReason(const std::wstring& Path) {
  const std::vector<std::string> programs = ProgramsUsing(ShortForm(Path));
  std::string reason = "The file is in use by another program";
  if (programs.empty()) return reason + ".";
  reason += " (";
  for (size_t i = 0; i < programs.size(); ++i) {
    // Two names A and B give ("A", "B").
    reason += (i > 0 ? ", \"" : "\"") + programs[i] + "\"";
  }
  return reason + ").";
}

}  // namespace FileIO
