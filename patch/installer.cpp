/*
 * Carries out one patch run: reads the medium's options, finds the desktop folder from a registry
 * value, finishes any killed earlier run, checks the installed versions against the patch, asks
 * for confirmation, then copies the medium's VEMO-WIN and writes the version stamps inside one
 * InstallTransaction. Run carries state from the checks to the copy: check fills kvx_folder,
 * program_name, the patch version and the installed program, which the stamping step later reads.
 * Every end of the run is one message box; failures after the copy began roll the transaction
 * back, and only a run whose copy and stamps both succeeded commits.
 */
#include "patch/installer.h"

#include <cstdint>
#include <optional>
#include <string>

#include "common/entry.h"
#include "patch/copy_tree.h"
#include "patch/install_transaction.h"
#include "patch/installation.h"
#include "patch/options.h"
#include "patch/prog_id.h"
#include "patch/stamps.h"
#include "platform/win32/entry.h"

namespace patch {

namespace fs = std::filesystem;
using common::cp1252;
using platform::win32::Buttons;

namespace {

// The longest expanded folder name the registry value may give.
constexpr std::size_t kMaxExpandedFolder = 199;

// The text is already in Windows-1252, so inform hands it to the message box unchanged; only
// titles are converted there.
struct Refusal {
    std::string text;  // Windows-1252
};

std::string number(std::int32_t value) { return std::to_string(value); }

// The desktop folder named by the registry value, as a path of this system; nullopt when the
// value is missing, empty, of another type or expands to nothing usable.
std::optional<fs::path> query_registry_path(const platform::win32::RegistryKey& key, const char* value_name) {
    const auto value = key.query_value(value_name);
    if (!value) return std::nullopt;
    std::string folder;
    switch (value->type) {
        case platform::win32::ValueType::string: folder = value->data; break;
        // Only an expandable value is measured against kMaxExpandedFolder, after environment
        // variables are expanded; a plain string value is taken at any length.
        case platform::win32::ValueType::expand_string:
            folder = platform::win32::expand_environment(value->data);
            if (folder.size() > kMaxExpandedFolder) return std::nullopt;
            break;
        case platform::win32::ValueType::other: return std::nullopt;
    }
    if (folder.empty()) return std::nullopt;
    return fs::path(common::native_path(folder));
}

struct Run {
    fs::path medium;
    Options options;
    fs::path kvx_folder;
    std::string program_name;
    std::int32_t patch_version = 0;
    std::int32_t patch_subversion = 0;
    InstalledProgram installed;
};

// The medium's PROG.ID: "<name>:<version>/<subversion>" in its first text.
bool read_patch_id(Run& run) {
    // "ABC:3/2" gives program ABC, version 3, subversion 2; "ABC:3" fails because nothing follows
    // the version, and "ABC:3-2" fails on the missing slash. Only the first text is read.
    const auto texts = read_id_file(run.medium / "PROG.ID");
    if (!texts || texts->empty()) return false;
    const std::string& text = texts->front();
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    std::string_view rest = std::string_view(text).substr(colon + 1);
    const auto version = scan_int(rest);
    if (!version || rest.empty() || rest.front() != '/') return false;
    rest.remove_prefix(1);
    const auto subversion = scan_int(rest);
    if (!subversion) return false;
    run.program_name = text.substr(0, colon);
    run.patch_version = *version;
    run.patch_subversion = *subversion;
    // HOME falls back to the program name when options.def left it empty or was missing, so it
    // must be read after the options.
    if (run.options.home.empty()) run.options.home = run.program_name;
    // HOME names the program's folder below EXEC and nothing else.
    return is_plain_folder_name(run.options.home);
}

std::optional<Refusal> check_desktop_patch(Run& run) {
    // A desktop patch fits only an installed desktop version from vkvx to nkvx, both bounds
    // included.
    run.program_name = "KVX";
    const auto installed = read_kvx_version(run.kvx_folder);
    if (!installed) return Refusal{cp1252("Die aktuelle KVX-Version ist nicht ermittelbar.\n")};
    if (*installed < run.options.vkvx)
        return Refusal{cp1252("Die aktuelle KVX-Installation ist für diesen Patch zu alt.\n")};
    if (*installed > run.options.nkvx)
        return Refusal{cp1252("Die aktuelle KVX-Installation ist für diesen Patch zu neu.\n")};
    return std::nullopt;
}

std::optional<Refusal> check_program_patch(Run& run) {
    // The medium's PROG.ID is read first because it may supply HOME, which the installed program
    // is looked up by.
    if (!read_patch_id(run)) return Refusal{cp1252("Patch-Diskette ist unvollständig")};
    const auto installed = check_installed_program(run.kvx_folder, run.options.home);
    if (!installed)
        return Refusal{
            cp1252("Die aktuelle Programminstallation befindet sich in einem korrupten Zustand!\n"
                   "Bitte installieren Sie das Programm zunächst von der CD.")};
    run.installed = *installed;
    const ProgramVersion& v = installed->version;
    // Version and subversion must both match exactly; the build is judged separately against vmin
    // and vmax.
    if (run.patch_version != v.version || run.patch_subversion != v.subversion)
        return Refusal{cp1252("Der Patch " + number(run.patch_version) + "/" + number(run.patch_subversion) +
                              "\npasst nicht zur aktuell installierten\nVersion " + number(v.version) + "/" +
                              number(v.subversion) + "!")};
    const Options& o = run.options;
    // Each of these three checks is off when its option is 0. The required desktop version is
    // shown as vkvx / 1000 "." vkvx % 1000, so 3005 reads "3.5".
    if (o.vkvx > 0 && installed->kvx < o.vkvx)
        return Refusal{cp1252("Die Patch-Installation des Programms ") + run.program_name +
                       cp1252("\nsetzt KVX-Version " + number(o.vkvx / 1000) + "." + number(o.vkvx % 1000) +
                              " voraus!\n\nBitte installieren Sie zunächst den aktuellen KVX-Patch.\n")};
    // vmin and vmax bound the installed build inclusively: with vmin 10, build 10 passes and 9 is
    // refused.
    if (o.vmin > 0 && v.build < o.vmin)
        return Refusal{
            cp1252("Die aktuell installierte Version ist für den Patch zu alt!\n"
                   "Bitte besorgen Sie sich die Installations-CD von vemo")};
    if (o.vmax > 0 && o.vmax < v.build)
        return Refusal{cp1252("Die aktuell installierte Version ist für den Patch zu neu!")};
    return std::nullopt;
}

// The checks in their order; the first that fails gives the refusal.
std::optional<Refusal> check(Run& run) {
    const auto key = platform::win32::RegistryKey::open_local_machine("SOFTWARE\\vemo-GmbH");
    if (!key) return Refusal{cp1252("kein Zugriff auf vemo-Registrierung")};
    const auto folder = query_registry_path(*key, "ZAZEVOR");
    if (!folder) return Refusal{cp1252("ZAZEVOR ist nicht registriert")};
    run.kvx_folder = *folder;
    // A run that was killed while it changed the installation is undone before anything of
    // the installation is judged.
    if (finish_interrupted_run(run.kvx_folder) == Recovery::incomplete)
        return Refusal{cp1252("Ein abgebrochener Patch konnte nicht vollständig zurückgenommen werden.\n"
                              "Seine Sicherungen liegen in ") +
                       (run.kvx_folder / kRollbackFolder).string()};
    // The registry and interrupted-run steps come first for both kinds of patch; only then does
    // desktop_patch() pick which version checks apply.
    return run.options.desktop_patch() ? check_desktop_patch(run) : check_program_patch(run);
}

void inform(const std::string& text, const char* title) {
    platform::win32::message_box(text, cp1252(title), Buttons::ok);
}

// A failed run that could not put everything back says where the kept files are.
std::string with_backup_note(std::string text, const InstallTransaction& transaction, bool restored) {
    if (!restored)
        text += cp1252(
                    "\n\nDie vorherige Installation konnte nicht vollständig wiederhergestellt werden;\n"
                    "ihre Dateien liegen in ") +
                transaction.rollback_folder().string();
    return text;
}

}  // namespace

void run_installer(const fs::path& medium) {
    Run run;
    run.medium = medium;
    // Without a readable options.def the run keeps the default Options.
    if (const auto options = read_options(medium / "options.def")) run.options = *options;

    if (const auto refusal = check(run)) {
        inform(refusal->text, "Installationsfehler");
        return;
    }

    const std::string question = cp1252(
                                     "Falls dies nicht bereits geschehen ist,\n"
                                     "schließen Sie das KVX-Fenster und\n"
                                     "alle evtl. geöffneten KVX-Anwendungen.\n\n"
                                     "Achten Sie im Falle einer Netzwerkinstallation\n"
                                     "darauf, das KVX an keiner Workstation aktiv ist.\n\n"
                                     "Der Patch zum Programm\n") +
                                 run.program_name + cp1252(" wird jetzt installiert.");
    if (platform::win32::message_box(question, cp1252("vemo - Patch Installation"), Buttons::ok_cancel) !=
        platform::win32::Answer::ok)
        return;

    // The transaction exists only after the checks and the confirmation, so a refusal or a cancel
    // cannot touch the installation; leaving the scope without commit rolls it back.
    InstallTransaction transaction(run.kvx_folder);
    const fs::path source = common::resolve_for_reading(medium / "VEMO-WIN");
    if (!copy_tree(transaction, run.kvx_folder, source)) {
        // Rolling back before the message lets the message tell whether the old installation was
        // fully restored.
        const bool restored = transaction.roll_back();
        inform(with_backup_note(cp1252("eine oder mehrere Dateien können nicht kopiert werden"), transaction, restored),
               "Installationsfehler");
        return;
    }

    // One time is taken for all stamps of this run.
    const auto now = platform::win32::local_time_now();
    // The stamps are written through the same transaction, so a failure in them also undoes the
    // copied files.
    const bool stamped = run.options.desktop_patch()
                             ? write_desktop_stamps(transaction, run.kvx_folder, run.options.nkvx, now)
                             : write_program_stamps(transaction, run.kvx_folder,
                                                    ProgramStamp{run.options.home, run.patch_version,
                                                                 run.patch_subversion, run.options.vnew, run.installed},
                                                    now);
    if (!stamped) {
        const bool restored = transaction.roll_back();
        inform(with_backup_note(cp1252("Die neue Version kann nicht in der Installation vermerkt werden.\n"
                                       "Der Patch wurde nicht installiert."),
                                transaction, restored),
               "Installationsfehler");
        return;
    }
    // Commit comes only after both the copy and the stamps succeeded; it removes the roll-back
    // folder, so no later run undoes this patch.
    transaction.commit();
    inform(cp1252("Installation des Patches\nerfolgreich durchgeführt."), "fertig");
}

}  // namespace patch
