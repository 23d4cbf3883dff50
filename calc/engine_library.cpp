#include "calc/engine_library.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <utility>

namespace caldon {

namespace {

std::string dl_error_text() {
  const char* text = dlerror();
  return text != nullptr ? std::string(text) : std::string("unknown error");
}

} // namespace

EngineLibrary::EngineLibrary(std::string name) : name_(std::move(name)) {}

EngineLibrary::~EngineLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

std::string EngineLibrary::programFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string exe(buffer, static_cast<size_t>(n));
  const auto slash = exe.rfind('/');
  if (slash == std::string::npos) return {};
  return exe.substr(0, slash);
}

bool EngineLibrary::load() {
  if (handle_ != nullptr) return true;
  std::string failures;
  const bool plain_name = name_.find('/') == std::string::npos;

  // Beside the running program first.
  if (plain_name) {
    const std::string folder = programFolder();
    if (!folder.empty()) {
      const std::string candidate = folder + "/" + name_;
      handle_ = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle_ == nullptr) failures = dl_error_text();
    }
  }
  // Then the library search path (or the path as given).
  if (handle_ == nullptr) {
    handle_ = dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
      if (!failures.empty()) failures += "; ";
      failures += dl_error_text();
      error_ = "Cannot load the engine library " + name_ + ": " + failures;
      return false;
    }
  }

  path_ = name_;
  link_map* map = nullptr;
  if (dlinfo(handle_, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr &&
      map->l_name[0] != '\0') {
    path_ = map->l_name;
  }
  error_.clear();
  return true;
}

void* EngineLibrary::symbol(std::string_view routine) {
  if (!load()) return nullptr;
  const std::string name(routine);
  dlerror();
  void* address = dlsym(handle_, name.c_str());
  if (address == nullptr) {
    error_ = "Routine " + name + " not found in " + path_;
    return nullptr;
  }
  error_.clear();
  return address;
}

} // namespace caldon
