// Finding a word in every text of an assistant, against `grep -c -F` counting the same word in the saved
// file. Three sizes: generated assistants of about 3 MB and 30 MB (ordinary prose, one option in a
// hundred mentioning the word) for how the time grows, and one note of 1 MB in a single line holding
// the word 10,000 times, the case where every hit lies in one long line. Measured:
//  - FindInAssistant with the plain matcher ignoring case: the search the editor's Find runs for plain
//    text, on the assistant in memory;
//  - `amftool find WORD FILE` as a child process: reading the file and searching, as a user pays for it;
//  - `grep -c -F WORD FILE` as a child process.
// Both programs write their output to a file: GNU grep stops at the first match when its output goes
// to /dev/null, which would time nothing. The children's time is wall time from start to exit; their
// peak memory (GNU time's %M) is reported against the file's size; the smallest assistant gives the
// peak of amftool itself, its libraries and the process start. Nothing large is kept in the source tree.
#include "model/assistoption.h"
#include "model/assistroot.h"
#include "model/assistscreen.h"
#include "model/assistsearch.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string User = "{00000000-0000-4000-8000-000000000000} Bench User";
const char* const Word = "router";

struct BenchAssistant {
    std::unique_ptr<TAssistRoot> root = std::make_unique<TAssistRoot>(User);
    std::filesystem::path file;
    std::filesystem::path output; // where the child processes write
    std::size_t bytes = 0;

    void Save(const std::string& name) {
        const std::string stem = "find_text_bench_" + std::to_string(::getpid()) + "_" + name;
        file = std::filesystem::temp_directory_path() / (stem + ".amf");
        output = std::filesystem::temp_directory_path() / (stem + ".out");
        std::ofstream(file, std::ios::binary) << root->SaveToText();
        bytes = std::filesystem::file_size(file);
    }
    ~BenchAssistant() {
        std::filesystem::remove(file);
        std::filesystem::remove(output);
        std::filesystem::remove(file.string() + ".peak");
    }
};

// Screens with ten options each, until the saved file has about `megabytes` MB.
std::unique_ptr<BenchAssistant> MakeProse(std::size_t megabytes) {
    auto big = std::make_unique<BenchAssistant>();
    const std::string prose = "Check that the cable is plugged in and the light is green before you go on. ";
    TAssistRoot::LoadingScope loading(*big->root);
    std::size_t bytes = 0;
    int n = 0;
    for (int s = 0; bytes < megabytes * 1000 * 1000; ++s) {
        TAssistScreen& screen = *TAssistScreen::Create(*big->root);
        screen.ID = "S" + std::to_string(s);
        screen.Caption = "Screen number " + std::to_string(s);
        screen.Description = {prose + prose, prose};
        bytes += 3 * prose.size() + 100; // with the tags around the texts
        for (int o = 0; o < 10; ++o, ++n) {
            TAssistOption& option = *TAssistOption::Create(screen);
            option.ID = screen.ID + "." + std::to_string(o);
            option.Caption = n % 100 == 0 ? std::string("Restart the router") : "Continue";
            option.Description = {prose};
            option.Command = "S" + std::to_string(s + 1);
            option.Script = "echo one\recho two";
            bytes += prose.size() + 170;
        }
    }
    big->Save(std::to_string(megabytes) + "mb");
    return big;
}

// One screen, one option, one note of 100 bytes times `repeats` in one line with the word `repeats`
// times: 10,000 make 1 MB; 1 makes the smallest assistant, whose peak memory is the program's own.
std::unique_ptr<BenchAssistant> MakeLongNote(int repeats) {
    auto big = std::make_unique<BenchAssistant>();
    TAssistRoot::LoadingScope loading(*big->root);
    TAssistScreen& screen = *TAssistScreen::Create(*big->root);
    screen.ID = "S1";
    TAssistOption& option = *TAssistOption::Create(screen);
    option.ID = "S1.1";
    std::string text;
    for (int i = 0; i < repeats; ++i)
        text += "the router and then some more words that fill one hundred bytes of one very long line; here "
                "it ends ";
    option.Notes.Add()->Text = text;
    big->Save("note" + std::to_string(repeats));
    return big;
}

// 0: the 1 MB note; -1: the smallest assistant; otherwise the prose assistant of that many MB.
BenchAssistant& Assistant(int size) {
    static std::map<int, std::unique_ptr<BenchAssistant>> made;
    auto& slot = made[size];
    if (!slot)
        slot = size <= 0 ? MakeLongNote(size == 0 ? 10000 : 1) : MakeProse(static_cast<std::size_t>(size));
    return *slot;
}

void BM_FindInAssistant(benchmark::State& state) {
    BenchAssistant& big = Assistant(static_cast<int>(state.range(0)));
    const TPlainMatcher matcher(Word, false, false);
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = FindInAssistant(*big.root, sfAll, matcher).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["file_MB"] = static_cast<double>(big.bytes) / 1e6;
}

// Runs `command` through the shell under GNU time and returns its wall time; `peakBytes` receives the
// program's peak resident memory as GNU time reports it. (The rusage of a child forked from this
// process would count this process's own memory, which the child shares until it runs the program.)
double RunChild(const std::string& command, const std::filesystem::path& peakFile, long& peakBytes) {
    const std::string timed = "/usr/bin/time -f %M -o '" + peakFile.string() + "' " + command;
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(timed.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return -1;
    long kilobytes = 0;
    std::ifstream(peakFile) >> kilobytes;
    peakBytes = kilobytes * 1024L;
    return seconds;
}

void TimeChild(benchmark::State& state, const std::string& program) {
    BenchAssistant& big = Assistant(static_cast<int>(state.range(0)));
    const std::string command =
        program + " " + Word + " '" + big.file.string() + "' > '" + big.output.string() + "'";
    long peak = 0;
    for (auto _ : state) {
        const double seconds = RunChild(command, big.file.string() + ".peak", peak);
        if (seconds < 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["file_MB"] = static_cast<double>(big.bytes) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_per_file"] = static_cast<double>(peak) / static_cast<double>(big.bytes);
}

void BM_AmftoolFind(benchmark::State& state) {
    TimeChild(state, AMFTOOL_PATH " find");
}

void BM_GrepCountFixed(benchmark::State& state) {
    TimeChild(state, "grep -c -F");
}

// Arguments: 0 for the 1 MB note, -1 for the smallest assistant, else the size in MB.
BENCHMARK(BM_FindInAssistant)->Arg(0)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AmftoolFind)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(3)
    ->Arg(30)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepCountFixed)
    ->Arg(0)
    ->Arg(3)
    ->Arg(30)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
