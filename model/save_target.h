#pragma once
// Part of the save machinery: where a save may write. A save checks its file once, here, and
// then writes to the real path found, its folder opened without following a link (see
// model/save_pinned_folder), so that a link put in after the check is replaced, never followed.
#include <optional>
#include <string>
#include <string_view>

#include "model/save_file_replace.h"

namespace caldon {

// The real path of the file a save to `path` replaces: every link followed, the file's folder
// must exist. Nothing (with the reason) for a link that leads nowhere, a missing folder, or a
// path given in `root` whose real path lies outside the real path of `root` (which may itself
// be a link): a link in the folder to a file or folder elsewhere. A path the user chose
// outside the folder is taken as it is; an empty root sets no limit. Nothing is written: a
// window may ask it before its question. The save itself opens the folder of the real path
// without following a link (see PinnedFolder), so a link put in after this check is never
// followed.
std::optional<std::string> ResolveSaveTarget(std::string_view root, std::string_view path,
                                             WriteError &error);

} // namespace caldon
