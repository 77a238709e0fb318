/*
 * Asks for file names, then saves the skeleton or replaces it with a Fractint entry. Both choosers
 * return an empty string when nothing is to be done, and their callers stop silently on it. A
 * successful choice is reported to EditSession under its kind, which later proposals for that kind
 * draw on. An import works on copies until every step has succeeded, and only then touches the
 * window, the global systemType and the undo history.
 */
#include "DocumentFiles.h"

#include "Alert.h"
#include "DocumentName.h"
#include "EditSession.h"
#include "FractintEntryChooser.h"
#include "FractintReader.h"
#include "IS.h"
#include "RunRules.h"
#include "SaveName.h"
#include "Torva.h"
#include "Translate.h"

#include <FL/Fl_File_Chooser.H>

#include <sys/stat.h>

#include <cstdio>
#include <vector>

namespace DocumentFiles {

namespace {
bool exists(const std::string& file) {
    struct stat status;
    return ::stat(file.c_str(), &status) == 0;
}

std::string startFolder(const char* kind) {
    std::string folder = EditSession::instance().proposal(kind, "");
    return folder.empty() ? "" : folder;
}

// A reason of the reader in the user's language.
std::string translated(const FractintReader::Reason& reason) {
    const char* format = _(reason.format);
    // The first call only measures: with a null buffer snprintf returns the length without the
    // terminator, hence the extra byte below. A text of 20 characters gets a buffer of 21. A
    // negative length means that formatting failed.
    int length = std::snprintf(nullptr, 0, format, reason.argument.c_str());
    if (length < 0)
        return reason.text();
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), format, reason.argument.c_str());
    return text.data();
}

const FractintReader::Entry* chooseEntry(const std::vector<FractintReader::Entry>& entries) {
    // A lone entry is taken without a question. The pointer returned refers into entries, so the
    // caller must keep that vector alive and unchanged while using it; null means the user
    // cancelled.
    if (entries.size() == 1)
        return &entries[0];
    std::vector<std::string> names;
    for (const FractintReader::Entry& entry : entries)
        names.push_back(entry.name);
    int chosen = FractintEntryChooser::choose(names);
    return chosen < 0 ? nullptr : &entries[static_cast<std::size_t>(chosen)];
}
} // namespace

std::string chooseToRead(const char* title, const char* kind, const char* pattern) {
    std::string folder = startFolder(kind);
    const char* chosen = fl_file_chooser(title, pattern, folder.empty() ? nullptr : folder.c_str());
    if (!chosen)
        return "";
    std::string file = chosen;
    // Recorded only after a real choice, so cancelling leaves the remembered place as it was.
    EditSession::instance().used(kind, file);
    return file;
}

std::string chooseToWrite(const char* title, const char* kind, const char* pattern,
                          const std::string& proposal) {
    std::string preset =
        proposal.empty() ? EditSession::instance().proposal(kind, pattern) : proposal;
    const char* chosen = fl_file_chooser(title, pattern, preset.c_str());
    if (!chosen)
        return "";
    std::string file = chosen;
    // A refused name ends here, before the user is asked about replacing a file and before the
    // session remembers it.
    if (SaveName::refused(file))
        return "";
    if (exists(file) && !Alert::ask(_("Replace %s?"), DocumentName::baseName(file).c_str()))
        return "";
    EditSession::instance().used(kind, file);
    return file;
}

void save(Torva& window) {
    EditSession& session = EditSession::instance();
    std::string file = chooseToWrite(_("Save Skeleton"), "skeleton", "*.ifs", session.path());
    if (file.empty())
        return;
    if (IS::saveString(file, window.skeleton.toText(0, false)))
        session.saved(window, file);
    else
        Alert::show(_("Saving skeleton file \"%s\" failed."), file.c_str());
}

void importFractint(Torva& window) {
    std::string file = chooseToRead(_("Import Fractint"), "fractint", "*.ifs");
    if (file.empty())
        return;
    std::vector<FractintReader::Entry> entries;
    FractintReader::Reason error;
    if (!FractintReader::read(IS::readFile(file), entries, error)) {
        Alert::show(_("\"%s\" is not a Fractint IFS file that can be imported: %s."),
                    file.c_str(), translated(error).c_str());
        return;
    }
    const FractintReader::Entry* entry = chooseEntry(entries);
    if (!entry)
        return;
    // The conversion fills a copy, so an entry that fails halfway leaves the window's skeleton
    // untouched.
    Skeleton imported = window.skeleton;
    if (!FractintReader::toSkeleton(*entry, imported)) {
        Alert::show(_("The entry \"%s\" of \"%s\" cannot be imported: %s."), entry->name.c_str(),
                    file.c_str(), translated(entry->problem).c_str());
        return;
    }
    window.skeleton = imported;
    // The system type is set before the window is synchronised, the same order as in
    // FunctionCommands::systemType.
    systemType = SystemType::linear;
    window.syncWithSkeleton();
    // The session is told of the new document before reset(), because reset() records the window's
    // state in it.
    EditSession::instance().detached(window);
    RunRules::reset(window);
}

} // namespace DocumentFiles
