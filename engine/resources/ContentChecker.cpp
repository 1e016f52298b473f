/*
 * Checks a whole content folder in two passes. The first lists the .json files, reads each one on
 * a few threads and collects the errors and outgoing references of each file in its own slot. The
 * second runs once all files are read, because only then is the full set of templates known: it
 * looks at each distinct picture once and tests the references against the results. Errors are
 * joined on the calling thread, so their order does not depend on which job ended first.
 */
#include "engine/resources/ContentChecker.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <variant>

#include "engine/ContentPath.h"
#include "engine/render/ArtCheck.h"
#include "engine/render/BandWorkers.h"
#include "engine/resources/AssetRegistry.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/PathFieldWalker.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SoundNames.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// One path found in a content file, kept until all files are read. The field is its place in that
// file, so a later error can still point to it.
struct Reference {
  enum class Kind { Sprite, Template, Sound, Object } kind;
  std::string field;
  std::string value;
};

// Object is what remains after the other three tests, so a new alternative in Ref would count as
// Object until it gets a test here.
Reference::Kind KindOf(const PathFieldWalker::Ref& ref) {
  if (std::holds_alternative<SpritePath*>(ref)) return Reference::Kind::Sprite;
  if (std::holds_alternative<TemplatePath*>(ref)) return Reference::Kind::Template;
  if (std::holds_alternative<SoundPath*>(ref)) return Reference::Kind::Sound;
  return Reference::Kind::Object;
}

// What one job of the first pass leaves behind. Only the job for that file writes to it while the
// threads run.
struct CheckedFile {
  ContentErrors errors;
  std::vector<Reference> references;
  bool isTemplate = false;
};

// Calls job(i) once for each i in [0, count) on a few threads; the first exception a job
// throws is thrown here once all have ended.
void ForEach(size_t count, const std::function<void(size_t)>& job) {
  constexpr int kMost = 4;  // beyond that the reading and the allocator are the limit
  std::mutex failedMutex;
  std::exception_ptr failed;
  BandWorkers workers(std::min(BandWorkers::ForThisMachine(), kMost));
  // An exception is caught inside the job and carried over as an exception_ptr, so the remaining
  // jobs still run and the caller sees the failure.
  workers.Start(int(count), [&](int i) {
    try {
      job(size_t(i));
    } catch (...) {
      // Jobs may fail at the same moment, so the test and the assignment need the lock together.
      const std::lock_guard lock(failedMutex);
      if (!failed) failed = std::current_exception();
    }
  });
  // After this no job is running, so failed can be read without the lock. The jobs also refer to
  // locals of this function, which must outlive them.
  workers.Wait();
  if (failed) std::rethrow_exception(failed);
}

// The .json files by path without the extension; in notFiles, entries of such a name that
// are there but are not regular files (a folder, a FIFO, a device), which no load can read.
std::vector<std::string> JsonFiles(const fs::path& dir, std::vector<std::string>& notFiles) {
  std::vector<std::string> files;
  std::error_code ec;
  // The error_code overloads end the walk instead of throwing, so a folder that does not exist
  // gives an empty list.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".json") continue;
    // The generic form has forward slashes on every platform, so the names match the paths written
    // in content files.
    std::string rel = it->path().lexically_relative(dir).generic_string();
    // Compared with the whole relative path, so only the top-level file is skipped and
    // "catalog/settings.json" would be checked.
    if (rel == "settings.json") continue;
    // Drops the five characters of ".json": "catalog/TowerData.json" becomes "catalog/TowerData".
    rel.resize(rel.size() - 5);
    std::error_code kind;
    if (it->is_regular_file(kind))
      files.push_back(std::move(rel));
    else if (it->exists(kind))  // a link to nothing counts as missing
      notFiles.push_back(std::move(rel));
  }
  // Directory order is unspecified; sorting makes the report the same on each run.
  std::sort(files.begin(), files.end());
  std::sort(notFiles.begin(), notFiles.end());
  return files;
}

// Required files that are not there, and gaps in required numbered series.
std::vector<std::string> Missing(const std::vector<std::string>& paths,
                                 const std::vector<std::string>& required) {
  std::vector<std::string> out;
  const std::set<std::string, std::less<>> have(paths.begin(), paths.end());
  for (const std::string& want : required) {
    if (!want.ends_with('*')) {
      if (!have.contains(want))
        out.push_back(Resources::DisplayName(want) + ": the file is missing");
      continue;
    }
    const std::string prefix = want.substr(0, want.size() - 1);
    int last = 0;
    for (const std::string& p : paths) {
      if (!p.starts_with(prefix)) continue;
      const std::string number = p.substr(prefix.size());
      // Names such as "Level_boss" are not part of the series. The limit of four digits keeps stoi
      // from overflowing and the loop below to 9999 at most.
      if (number.empty() || number.size() > 4 ||
          !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        continue;
      last = std::max(last, std::stoi(number));
    }
    // With Level_1 and Level_3 present, last is 3 and Level_2 is reported with "(the series runs
    // to 3)". With none present, last is 0, yet the loop still runs once and reports Level_1,
    // without the note.
    for (int n = 1; n <= std::max(last, 1); ++n)
      if (!have.contains(prefix + std::to_string(n)))
        out.push_back(Resources::DisplayName(prefix + std::to_string(n)) + ": the file is missing" +
                      (n < last ? " (the series runs to " + std::to_string(last) + ")" : ""));
  }
  return out;
}

}  // namespace

std::vector<std::string> ContentChecker::CheckAll(const std::string& contentDir,
                                                  const std::vector<std::string>& required,
                                                  ArtCheck::Depth art) {
  fs::path dir(contentDir);
  std::vector<std::string> notFiles;
  std::vector<std::string> paths = JsonFiles(dir, notFiles);
  // Entries that are not regular files count as present here, so each gets the one message below
  // and is not called missing as well.
  std::vector<std::string> present = paths;
  present.insert(present.end(), notFiles.begin(), notFiles.end());
  std::vector<std::string> out = Missing(present, required);
  for (const std::string& path : notFiles)
    out.push_back(Resources::DisplayName(path) + ": not a regular file");
  // Each file is read and parsed on its own, so the files are shared out among a few
  // threads; the results are put together in path order, as one thread would have.
  std::vector<CheckedFile> checked;
  checked.reserve(paths.size());
  for (const std::string& path : paths)
    checked.push_back(CheckedFile{ContentErrors(Resources::DisplayName(path)), {}, false});
  // checked has its full size before the threads start, and job i touches only checked[i], so the
  // jobs need no lock between them.
  ForEach(paths.size(), [&](size_t i) {
    const std::string& path = paths[i];
    CheckedFile& file = checked[i];
    // Copies the path text out, since the record or prototype that holds it may be gone by the
    // second pass.
    PathFieldWalker::Visit collect = [&file](const std::string& field, PathFieldWalker::Ref ref) {
      std::visit([&](auto* p) { file.references.push_back({KindOf(ref), field, p->path}); }, ref);
    };
    auto json = Resources::ReadJson((dir / (path + ".json")).string(), file.errors);
    if (!json) return;
    if (json->is_object() && json->contains("template")) {
      // Set before parsing, so a template with errors of its own still counts as existing and
      // references to it do not add a misleading "no template".
      file.isTemplate = true;
      ObjectTemplate::Parse(*json, path, file.errors, &collect);
    } else if (json->is_object() && json->contains("asset")) {
      AssetRegistry::Loaded loaded = AssetRegistry::Read(*json, file.errors);
      // A file with errors gives no records, so its references are not collected until those
      // errors are gone.
      if (loaded.records) loaded.type->walkPaths(loaded.records.get(), loaded.single, collect);
    } else {
      file.errors.AddAt("", "expected an object with a \"template\" or an \"asset\"");
    }
  });
  std::set<std::string, std::less<>> templates;
  for (size_t i = 0; i < paths.size(); ++i)
    if (checked[i].isTemplate) templates.insert(paths[i]);

  std::map<std::string, std::string, std::less<>> problems;  // by sprite path
  // The map keeps one entry for each distinct picture, so a sprite named in many files is examined
  // once.
  for (const CheckedFile& file : checked)
    for (const Reference& r : file.references)
      if (r.kind == Reference::Kind::Sprite && !r.value.empty()) problems.emplace(r.value, "");
  // Pointers give the jobs an index to work by. They stay valid because map nodes do not move, and
  // each job writes only its own entry's text.
  std::vector<std::pair<const std::string, std::string>*> pictures;
  pictures.reserve(problems.size());
  for (auto& entry : problems) pictures.push_back(&entry);
  // Decoding goes through the image library's shared state: one picture at a time.
  auto look = [&](size_t i) {
    const fs::path picture = dir / "art" / pictures[i]->first;
    std::string problem = ArtCheck::Problem(picture.string(), art);
    std::error_code ec;
    // The second pass reads "not a file" as missing. A folder or device of that name does exist,
    // so it gets a different text and is reported as what it is.
    if (problem == "not a file" && fs::exists(picture, ec)) problem = "not a regular file";
    pictures[i]->second = std::move(problem);
  };
  // Only the check of the root element is spread over threads; any other depth takes the plain
  // loop.
  if (art == ArtCheck::Depth::root)
    ForEach(pictures.size(), look);
  else
    for (size_t i = 0; i < pictures.size(); ++i) look(i);

  for (CheckedFile& file : checked) {
    for (const Reference& r : file.references) {
      if (r.value.empty()) continue;
      switch (r.kind) {
        case Reference::Kind::Sprite: {
          // The find cannot miss: the pass above added an entry for every sprite reference that is
          // not empty.
          const auto it = problems.find(r.value);
          if (it->second == "not a file")
            file.errors.AddAt(r.field,
                              "no sprite \"" + r.value + "\" in " + ContentShownAs() + "/art");
          else if (!it->second.empty())
            file.errors.AddAt(r.field, ContentShownAs() + "/art/" + r.value + ": " + it->second);
          break;
        }
        case Reference::Kind::Template:
          if (!templates.contains(r.value))
            file.errors.AddAt(r.field, "no template \"" + r.value + "\"");
          break;
        case Reference::Kind::Sound:
          // With no sound names registered there is nothing to compare with, so sound references
          // are passed over.
          if (!SoundNames::empty() && !SoundNames::Known(r.value))
            file.errors.AddAt(r.field, "unknown sound \"" + r.value + "\"");
          break;
        case Reference::Kind::Object:  // checked while the template loads
          break;
      }
    }
    out.insert(out.end(), file.errors.lines().begin(), file.errors.lines().end());
  }
  return out;
}

}  // namespace eng
