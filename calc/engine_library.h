// Binds the engine library by name and resolves its routines, reporting a
// missing library or routine as text.
#pragma once

#include <string>
#include <string_view>

namespace caldon {

class EngineLibrary {
public:
  static constexpr const char* kDefaultName = "libcaldon.so";

  // Nothing is loaded until load() or the first resolve().
  explicit EngineLibrary(std::string name = kDefaultName);
  ~EngineLibrary();
  EngineLibrary(const EngineLibrary&) = delete;
  EngineLibrary& operator=(const EngineLibrary&) = delete;

  // Loads the library: first from the running program's folder, then by the
  // library search path. True when it is loaded (also when it already was).
  bool load();
  bool loaded() const { return handle_ != nullptr; }

  // Address of an exported routine, loading the library first when needed;
  // nullptr when the library or the routine is missing (see error()).
  void* symbol(std::string_view routine);

  // The routine typed as FnPtr, e.g. resolve<decltype(&INIT)>("INIT").
  template <typename FnPtr> FnPtr resolve(std::string_view routine) {
    return reinterpret_cast<FnPtr>(symbol(routine));
  }

  // The text of the last failure; empty after a success.
  const std::string& error() const { return error_; }

  // Full path of the file that was loaded; empty while nothing is loaded.
  const std::string& path() const { return path_; }

  // Folder of the running program (from /proc/self/exe), without a trailing slash.
  static std::string programFolder();

private:
  std::string name_;
  void* handle_ = nullptr;
  std::string path_;
  std::string error_;
};

} // namespace caldon
