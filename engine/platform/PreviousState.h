// PreviousState keeps the whole saved state of the commit point before the
// current one, so that a damaged file never has to be mended on its own
// (which would put one file back by a change and leave the others ahead).
//
// Before a commit changes any file, the writer gathers every saved file of
// the writable directory, as it is on disk, into a folder "previous.N" (N
// grows with every commit point), built under a temporary name and renamed
// in whole. A file the commit changes is hard-linked (its current copy is
// replaced by a new one, never written in place); an unchanged one is
// linked from the last folder when that holds the same bytes in a copy of
// its own, else copied, so no file of the folder shares its storage with
// the file in use, and damage done to the file in use leaves it intact.
//
// At start, once the journal is replayed: when a saved file does not read
// back, the damaged ones are kept aside as "NAME.corrupt" and the whole
// state goes back to the previous folder, with one log line. Only when that
// folder is missing or damaged too is the damaged file left for its reader
// (which falls back to its default).
#pragma once

#include <set>
#include <string>

namespace engine {

class PreviousState {
public:
    PreviousState() = delete;

    // On the writer's thread, before the files `changed` are replaced:
    // the state on disk now becomes the previous one. False when it could
    // not be kept (the commit still goes ahead; the older folder stays).
    static bool keep(const std::string& directory, const std::set<std::string>& changed);
    // At the first use of the directory, after the journal's replay.
    static void restoreIfDamaged(const std::string& directory);

    // Whether a plain name of the directory is a saved file (not a
    // temporary, a file kept aside, a previous version that earlier
    // versions of the game kept beside it as NAME.bak, the journal or the
    // lock).
    static bool isSavedFile(const std::string& name);
    // Whether the bytes read back as the kind of file the name says: a
    // property list with a dictionary root, an XML document.
    static bool isIntact(const std::string& name, const std::string& bytes);
    // The newest previous-state folder ("" for none), ending in "/".
    static std::string newestFolder(const std::string& directory);
};

}  // namespace engine
