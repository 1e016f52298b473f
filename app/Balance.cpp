/*
 * Plays many simulated battles and turns them into a balance report. Main lists one job per level,
 * mode, bot and seed, and worker threads run each job as a child process of this same executable,
 * reading its JSON from a pipe. Results are stored by job index, so the report does not depend on
 * which battle ends first. Summarise folds the seeds of each level, mode and bot into one row, and
 * its sorted rows feed the Markdown, JSON and SVG files and the optional fault check.
 */
#include "app/Balance.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/CommandLine.h"
#include "engine/ContentPath.h"

// Passed to posix_spawn, so each child runs with this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// One battle to simulate. Its place in the job list is also the place of its result.
struct Job {
  int level;
  std::string mode, bot;
  int seed;
};

// Runs a child process and returns what it wrote to standard output (its standard error
// is dropped); false when it could not be started.
bool Capture(const std::string& exe, const std::vector<std::string>& args, std::string& out) {
  int fds[2];
  // Several workers spawn at once. Without close-on-exec a child started by another thread could
  // inherit this write end, and the read below would not see the end of the output until that
  // child ended too.
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate made here does not carry the close-on-exec flag, so the child keeps its standard
  // output while both original pipe ends close in it.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  // posix_spawn wants non-const pointers but does not change the strings. They point into exe and
  // args, which must stay alive until the spawn returns.
  argv.push_back(const_cast<char*>(exe.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end before reading: while it is open, read would never
  // report the end of the output.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return false;
  }
  char buf[4096];
  for (;;) {
    // The pipe is drained before the wait. A child that writes more than the pipe holds blocks
    // until someone reads, so waiting first could hang both processes. An interrupted read is
    // tried again; another error ends the loop with what has arrived.
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n > 0)
      out.append(buf, size_t(n));
    else if (n == 0 || errno != EINTR)
      break;
  }
  close(fds[0]);
  int status = 0;
  // Reaps the child so no zombie stays behind. The exit status is not part of the answer: the
  // caller judges the run by whether its output parses.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

// Counts up from Level_1.json and stops at the first gap, so files 1, 2 and 4 give 2.
int LevelCount() {
  int n = 0;
  while (fs::exists(fs::path(eng::ContentPath()) / "Levels" /
                    ("Level_" + std::to_string(n + 1) + ".json")))
    ++n;
  return n;
}

std::string Fixed(double v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// Takes a share, not a percentage: 0.874 becomes "87 %".
std::string Percent(double v) {
  return Fixed(100 * v, 0) + " %";
}

std::string Kinds(const std::map<std::string, int>& kinds) {
  std::vector<std::pair<std::string, int>> list(kinds.begin(), kinds.end());
  // The map hands the kinds over in name order and the stable sort keeps that order among equals:
  // a 2, b 5, c 2 becomes "b 5, a 2, c 2".
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string s;
  for (const auto& [kind, n] : list) s += (s.empty() ? "" : ", ") + kind + " " + std::to_string(n);
  return s.empty() ? "-" : s;
}

const char* ModeColour(const std::string& mode) {
  return mode == "easy" ? "#4f9a3a" : mode == "normal" ? "#2f6fd0" : "#d09a1a";
}

// Each later mode's line is drawn thinner over the earlier ones, so where the modes'
// curves coincide every colour still shows.
double ModeWidth(size_t order) {
  // The first three modes get widths 6, 4 and 2; from the fourth on the floor of 1.5 holds, so a
  // line never vanishes.
  return std::max(1.5, 6.0 - 2.0 * double(order));
}

}  // namespace

nlohmann::json Balance::Row::Json() const {
  return {{"level", level},     {"mode", mode},
          {"bot", bot},         {"seeds", seeds},
          {"wins", wins},       {"timeouts", timeouts},
          {"stars", stars},     {"heartsKept", heartsKept},
          {"waves", waves},     {"totalWaves", totalWaves},
          {"minutes", minutes}, {"goldLeft", goldLeft},
          {"busy", busy},       {"towerKinds", towerKinds}};
}

// Works in two passes: the first adds up each group's battles, the second turns sums into means.
// Missing keys count as zero or empty text, but each result must be a JSON object, since value()
// throws on other types.
std::vector<Balance::Row> Balance::Summarise(const std::vector<nlohmann::json>& results) {
  std::vector<Row> rows;
  for (const nlohmann::json& r : results) {
    const int level = r.value("level", 0);
    const std::string mode = r.value("mode", ""), bot = r.value("bot", "");
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) {
      return row.level == level && row.mode == mode && row.bot == bot;
    });
    if (it == rows.end()) {
      rows.push_back({});
      // push_back may move the rows, so the iterator is taken afresh.
      it = rows.end() - 1;
      it->level = level;
      it->mode = mode;
      it->bot = bot;
    }
    Row& row = *it;
    const std::string outcome = r.value("outcome", "");
    ++row.seeds;
    // The comparison adds 1 or 0. An outcome that is neither victory nor timeout still counts as a
    // seed.
    row.wins += outcome == "victory";
    row.timeouts += outcome == "timeout";
    row.stars += r.value("stars", 0);
    const int start = r.value("startHearts", 0);
    // The share is taken per battle, so 15 of 20 hearts adds 0.75. The test keeps a missing or
    // zero start from dividing by zero.
    row.heartsKept += start > 0 ? double(r.value("hearts", 0)) / start : 0;
    row.waves += r.value("wave", 0);
    // Assigned, not added: the wave total belongs to the level, so the last result's value stands
    // for the group.
    row.totalWaves = r.value("waves", 0);
    row.minutes += r.value("gameSeconds", 0.0) / 60;
    row.goldLeft += r.value("goldLeft", 0);
    row.busy += r.value("busyShare", 0.0);
    if (r.contains("towerKinds"))
      for (const auto& [kind, n] : r["towerKinds"].items()) row.towerKinds[kind] += n.get<int>();
  }
  for (Row& row : rows) {
    // A double, so the means keep their fractions. Wins, timeouts and tower kinds are not divided
    // and stay totals over the seeds.
    const double n = std::max(1, row.seeds);
    row.stars /= n;
    row.heartsKept /= n;
    row.waves /= n;
    row.minutes /= n;
    row.goldLeft /= n;
    row.busy /= n;
  }
  // Level, then mode in play order, then bot in the order given.
  auto rank = [](const std::string& mode) { return mode == "easy" ? 0 : mode == "normal" ? 1 : 2; };
  // Bots are not compared; the stable sort leaves them in order of first appearance, which comes
  // from the order Main lists its jobs.
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    return a.level != b.level ? a.level < b.level : rank(a.mode) < rank(b.mode);
  });
  return rows;
}

// Applies two rules: the bot that builds nothing must not win in any mode, and each easy level
// must be won at least once by some other bot.
std::vector<std::string> Balance::Faults(const std::vector<Row>& rows) {
  std::vector<std::string> faults;
  std::map<int, int> easyWins;
  std::map<int, bool> easyPlayed;
  for (const Row& r : rows) {
    if (r.bot == "none" && r.wins > 0)
      faults.push_back("level " + std::to_string(r.level) + " " + r.mode + ": won by none in " +
                       std::to_string(r.wins) + " of " + std::to_string(r.seeds) + " seeds");
    if (r.mode == "easy" && r.bot != "none") {
      // Records that a real bot tried the level, so a run without easy mode, or with only "none",
      // raises no complaint about unwon levels.
      easyPlayed[r.level] = true;
      easyWins[r.level] += r.wins;
    }
  }
  for (const auto& [level, played] : easyPlayed)
    if (played && easyWins[level] == 0)
      faults.push_back("level " + std::to_string(level) + " easy: no bot wins it");
  return faults;
}

// Expects rows from Summarise. Modes, bots and levels are gathered from the rows in order of first
// appearance, so the tables cover what was played, not the whole campaign.
std::string Balance::Markdown(const std::vector<Row>& rows, const std::string& command) {
  std::ostringstream md;
  std::vector<std::string> modes, bots;
  std::vector<int> levels;
  for (const Row& r : rows) {
    if (std::find(modes.begin(), modes.end(), r.mode) == modes.end()) modes.push_back(r.mode);
    if (std::find(bots.begin(), bots.end(), r.bot) == bots.end()) bots.push_back(r.bot);
    if (std::find(levels.begin(), levels.end(), r.level) == levels.end()) levels.push_back(r.level);
  }
  md << "# Balance\n\n"
     << "Simulated battles of the campaign, made by `" << command << "`. Each battle is one\n"
     << "`redoubt sim` run: the real battle scene at double speed with a fresh profile (the\n"
     << "first-start gift only: no power-ups bought, no purchases, no VIP, no upgrades) and a bot\n"
     << "that plays through taps and clicks. `none` calls the waves and builds nothing, `greedy`\n"
     << "builds and upgrades for the most firepower over the road, `smart` also uses the\n"
     << "profile's power-ups. Stars are averaged over every seed (a loss counts 0); hearts kept,\n"
     << "waves, game minutes, gold left and the share of the time with enemies on the map are\n"
     << "means; towers are the kinds built over every seed.\n\n"
     << "![Win rate and stars per mode over the campaign](balance.svg)\n\n";

  md << "## Summary\n\n| mode | bot | levels won at all | won in 9 of 10 seeds or more | mean "
        "stars | "
        "mean minutes | enemies on the map |\n|---|---|---|---|---|---|---|\n";
  for (const std::string& mode : modes)
    for (const std::string& bot : bots) {
      int any = 0, most = 0, count = 0;
      double stars = 0, minutes = 0, busy = 0;
      for (const Row& r : rows) {
        if (r.mode != mode || r.bot != bot) continue;
        ++count;
        any += r.wins > 0;
        // Whole-number form of wins / seeds >= 0.9: 9 of 10 gives 90 >= 90 and counts, 4 of 5
        // gives 40 >= 45 and does not. With fewer than ten seeds every one must be won.
        most += 10 * r.wins >= 9 * r.seeds;
        // Adds row means, so each level weighs the same in the summary.
        stars += r.stars;
        minutes += r.minutes;
        busy += r.busy;
      }
      // A pair that was never played gets no line, which also avoids dividing by zero below.
      if (count == 0) continue;
      md << "| " << mode << " | " << bot << " | " << any << " of " << count << " | " << most
         << " of " << count << " | " << Fixed(stars / count, 2) << " | "
         << Fixed(minutes / count, 1) << " | " << Percent(busy / count) << " |\n";
    }

  md << "\n## Tower kinds built\n\n| kind | towers | levels where a bot built it "
        "|\n|---|---|---|\n";
  // For each kind, the number of towers and the distinct levels. A level counts once however many
  // modes and bots built the kind there.
  std::map<std::string, std::pair<int, std::vector<int>>> kinds;
  for (const Row& r : rows)
    for (const auto& [kind, n] : r.towerKinds) {
      auto& k = kinds[kind];
      k.first += n;
      if (std::find(k.second.begin(), k.second.end(), r.level) == k.second.end())
        k.second.push_back(r.level);
    }
  for (auto& [kind, k] : kinds) {
    std::sort(k.second.begin(), k.second.end());
    md << "| " << kind << " | " << k.first << " | " << k.second.size() << " of " << levels.size()
       << " |\n";
  }

  for (const std::string& mode : modes)
    for (const std::string& bot : bots) {
      md << "\n## " << mode << ", " << bot << "\n\n"
         << "| level | wins | stars | hearts kept | waves | minutes | gold left | enemies on the "
            "map | "
            "towers |\n|---|---|---|---|---|---|---|---|---|\n";
      for (const Row& r : rows) {
        if (r.mode != mode || r.bot != bot) continue;
        md << "| " << r.level << " | " << r.wins << "/" << r.seeds
           << (r.timeouts ? " (" + std::to_string(r.timeouts) + " timeouts)" : "") << " | "
           << Fixed(r.stars, 1) << " | " << Percent(r.heartsKept) << " | " << Fixed(r.waves, 1)
           << "/" << r.totalWaves << " | " << Fixed(r.minutes, 1) << " | " << Fixed(r.goldLeft, 0)
           << " | " << Percent(r.busy) << " | " << Kinds(r.towerKinds) << " |\n";
      }
    }
  return md.str();
}

// Draws one row of two panels per bot, win percentage on the left and mean stars on the right,
// with one line per mode in each panel.
std::string Balance::Chart(const std::vector<Row>& rows) {
  std::vector<std::string> modes, bots;
  int lastLevel = 1;
  for (const Row& r : rows) {
    if (std::find(modes.begin(), modes.end(), r.mode) == modes.end()) modes.push_back(r.mode);
    if (std::find(bots.begin(), bots.end(), r.bot) == bots.end()) bots.push_back(r.bot);
    lastLevel = std::max(lastLevel, r.level);
  }
  const int panelW = 560, panelH = 200, left = 60, top = 80, gapX = 70, gapY = 70;
  const int width = left + 2 * panelW + gapX + 30;
  // The height grows with the bots: two give 80 + 2 * 270 + 10 = 630.
  const int height = top + int(bots.size()) * (panelH + gapY) + 10;
  std::ostringstream svg;
  svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << width << R"(" height=")" << height
      << R"(" font-family="DejaVu Sans, sans-serif" font-size="13">)"
      << "\n"
      << R"(<rect width="100%" height="100%" fill="#ffffff"/>)"
      << "\n";
  // Legend.
  for (size_t m = 0; m < modes.size(); ++m) {
    // Legend entries are 120 wide and end at the right panel's edge, 1250: three modes start at
    // 890, 1010 and 1130.
    const int x = left + 2 * panelW + gapX - int(modes.size() - m) * 120;
    svg << "<line x1=\"" << x << "\" y1=\"22\" x2=\"" << x + 30 << "\" y2=\"22\" stroke=\""
        << ModeColour(modes[m]) << "\" stroke-width=\"" << ModeWidth(m) << "\"/><text x=\""
        << x + 38 << "\" y=\"27\">" << modes[m] << "</text>\n";
  }
  auto xOf = [&](int level, int x0) {
    // Level 1 sits on the left edge and the last level on the right. A lone level goes in the
    // middle, where the formula would otherwise divide by zero.
    return x0 + (lastLevel > 1 ? double(level - 1) / (lastLevel - 1) : 0.5) * panelW;
  };
  for (size_t b = 0; b < bots.size(); ++b)
    for (int panel = 0; panel < 2; ++panel) {
      const int x0 = left + panel * (panelW + gapX), y0 = top + int(b) * (panelH + gapY);
      const double top_value = panel == 0 ? 100 : 3;
      svg << "<text x=\"" << x0 << "\" y=\"" << y0 - 10 << "\" font-weight=\"bold\">" << bots[b]
          << (panel == 0 ? ": wins (% of seeds)" : ": mean stars") << "</text>\n";
      svg << "<rect x=\"" << x0 << "\" y=\"" << y0 << "\" width=\"" << panelW << "\" height=\""
          << panelH << "\" fill=\"#f6f6f2\" stroke=\"#888\"/>\n";
      for (int g = 0; g <= (panel == 0 ? 4 : 3); ++g) {
        const double v = panel == 0 ? g * 25 : g;
        // SVG's y grows downwards, so values are taken off the panel's bottom: 75 % in the first
        // row lies at 80 + 200 - 150 = 130.
        const double y = y0 + panelH - v / top_value * panelH;
        svg << "<line x1=\"" << x0 << "\" y1=\"" << y << "\" x2=\"" << x0 + panelW << "\" y2=\""
            << y << "\" stroke=\"#ddd\"/><text x=\"" << x0 - 8 << "\" y=\"" << y + 4
            << "\" text-anchor=\"end\">" << v << "</text>\n";
      }
      // Labels the first, the last and each fifth level, but drops a fifth closer than three to
      // the last so the numbers do not collide: with 22 levels, 20 is left out.
      for (int level = 1; level <= lastLevel; ++level)
        if (level == 1 || (level % 5 == 0 && lastLevel - level >= 3) || level == lastLevel)
          svg << "<text x=\"" << xOf(level, x0) << "\" y=\"" << y0 + panelH + 16
              << "\" text-anchor=\"middle\">" << level << "</text>\n";
      for (size_t m = 0; m < modes.size(); ++m) {
        const std::string& mode = modes[m];
        std::string points;
        // The line joins points in row order, so it relies on Summarise's sorting by level to run
        // from left to right.
        for (const Row& r : rows) {
          if (r.mode != mode || r.bot != bots[b]) continue;
          const double v = panel == 0 ? 100.0 * r.wins / std::max(1, r.seeds) : r.stars;
          points += Fixed(xOf(r.level, x0), 1) + "," +
                    Fixed(y0 + panelH - v / top_value * panelH, 1) + " ";
        }
        svg << "<polyline points=\"" << points << "\" fill=\"none\" stroke=\"" << ModeColour(mode)
            << "\" stroke-width=\"" << ModeWidth(m) << "\" stroke-linejoin=\"round\"/>\n";
      }
    }
  svg << "<text x=\"" << width / 2 << "\" y=\"" << height - 4
      << "\" text-anchor=\"middle\">level</text>\n</svg>\n";
  return svg.str();
}

// Returns 2 for a level beyond the campaign, 1 for a failed run, write or balance check, and 0
// otherwise.
int Balance::Main(const CommandLine& command, std::ostream& out, std::ostream& err) {
  // Must come before LevelCount, which looks for the levels under the content path.
  if (!command.contentDir.empty()) eng::SetContentPath(command.contentDir, command.contentDir);
  std::vector<int> levels = command.balanceLevels;
  const int count = LevelCount();
  if (levels.empty())
    for (int n = 1; n <= count; ++n) levels.push_back(n);
  for (int n : levels)
    if (n > count) {
      err << "redoubt balance: there is no level " << n << " (the campaign has " << count << ")\n";
      return 2;
    }
  std::vector<Job> jobs;
  for (int level : levels)
    for (const std::string& mode : command.balanceModes)
      for (const std::string& bot : command.balanceBots)
        for (int seed = 1; seed <= command.balanceSeeds; ++seed)
          jobs.push_back({level, mode, bot, seed});

  std::error_code ec;
  // On Linux this link names the running program, so the battles are played by the same
  // executable.
  const std::string exe = fs::read_symlink("/proc/self/exe", ec).string();
  if (ec) {
    err << "redoubt balance: cannot find its own executable\n";
    return 1;
  }
  // hardware_concurrency may return 0 when the number is unknown.
  const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
  const int workers =
      std::min(int(jobs.size()), command.balanceJobs > 0 ? command.balanceJobs : cores);
  err << "redoubt balance: " << jobs.size() << " battles on " << workers
      << " processes at a time\n";

  // One slot per job, filled by index, keeps the results in job order whatever order the battles
  // finish in.
  std::vector<nlohmann::json> results(jobs.size());
  std::vector<std::string> failed;
  std::atomic<size_t> next{0};
  std::mutex lock;
  size_t done = 0;
  const auto start = std::chrono::steady_clock::now();
  auto work = [&] {
    // The atomic increment gives each index to one worker. A worker stops when it draws a number
    // past the end.
    for (size_t i; (i = next++) < jobs.size();) {
      const Job& j = jobs[i];
      std::vector<std::string> args = {
          "sim", "--level", std::to_string(j.level), "--mode", j.mode, "--bot",
          j.bot, "--seed",  std::to_string(j.seed),  "--json"};
      if (!command.contentDir.empty()) {
        args.push_back("--content");
        args.push_back(command.contentDir);
      }
      std::string text;
      const bool ran = Capture(exe, args, text);
      // Parsing without exceptions yields a discarded value for bad output; an exception escaping
      // a thread would end the whole program.
      auto parsed = nlohmann::json::parse(text, nullptr, false);
      // Taken only after the battle and the parsing, so the slow part runs in parallel. It guards
      // the failures, the results, the count and the progress output.
      std::lock_guard<std::mutex> guard(lock);
      if (!ran || parsed.is_discarded() || !parsed.is_object())
        failed.push_back("level " + std::to_string(j.level) + " " + j.mode + " " + j.bot +
                         " seed " + std::to_string(j.seed));
      else
        results[i] = std::move(parsed);
      ++done;
      // A line at every tenth of the work, and at the end.
      if (done * 10 / jobs.size() != (done - 1) * 10 / jobs.size() || done == jobs.size()) {
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        err << "redoubt balance: " << done << " of " << jobs.size() << " battles ("
            << done * 100 / jobs.size() << " %), " << Fixed(s, 0) << " s\n";
      }
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(size_t(workers));
  for (int w = 0; w < workers; ++w) threads.emplace_back(work);
  for (auto& t : threads) t.join();
  // A single lost battle stops the run before anything is written, so means are never drawn from
  // part of the seeds. It also keeps empty slots, which are null, away from Summarise.
  if (!failed.empty()) {
    for (const std::string& f : failed) err << "redoubt balance: no result from " << f << "\n";
    return 1;
  }

  const std::vector<Row> rows = Summarise(results);
  // Rebuilds the command text shown in the report. Levels are named only when the command line
  // chose them.
  std::string line = "redoubt balance";
  if (!command.balanceLevels.empty())
    line += " --levels " + std::to_string(levels.front()) + "-" + std::to_string(levels.back());
  auto joined = [](const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : ",") + x;
    return s;
  };
  line += " --modes " + joined(command.balanceModes) + " --bots " + joined(command.balanceBots) +
          " --seeds " + std::to_string(command.balanceSeeds);
  nlohmann::json table = nlohmann::json::array();
  for (const Row& r : rows) table.push_back(r.Json());
  const fs::path dir = command.balanceOut;
  // A failure here is not tested on its own; it shows when the files below cannot be opened.
  fs::create_directories(dir, ec);
  const std::pair<const char*, std::string> files[] = {{"balance.md", Markdown(rows, line)},
                                                       {"balance.json", table.dump(1) + "\n"},
                                                       {"balance.svg", Chart(rows)}};
  for (const auto& [name, text] : files) {
    std::ofstream f(dir / name);
    f << text;
    // A stream that failed to open stays failed through the write, so this one test catches both.
    if (!f) {
      err << "redoubt balance: cannot write " << (dir / name).string() << "\n";
      return 1;
    }
  }
  out << "wrote " << (dir / "balance.md").string() << ", balance.json and balance.svg\n";
  // Runs after the files are written, so the report is there to explain a failing status.
  if (command.balanceCheck) {
    const auto faults = Faults(rows);
    for (const std::string& f : faults) err << "redoubt balance: " << f << "\n";
    if (!faults.empty()) return 1;
  }
  return 0;
}
