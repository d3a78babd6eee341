// Cost of the semantic diff and the three-way merge of a large assistant against the number of options
// (10 per screen), next to the structure check of the same assistant, which amftool check runs after
// reading the file. Ours changes a caption every hundred screens and adds an option to the last screen;
// theirs changes a screen text every hundred screens (shifted by fifty) and adds an option there too,
// so the merge has disjoint edits everywhere and two options added at one place, as two authors would.
// Reading the versions and saving the result, which amftool also does, are measured by file_io.
#include "model/assistdiff.h"
#include "model/assistmerge.h"
#include "model/structurecheck.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {
const std::string User = "{00000000-0000-4000-8000-000000000000} Bench User";
constexpr int OptionsPerScreen = 10;

std::string BaseText(std::int64_t options) {
    TAssistRoot root(User);
    {
        TAssistRoot::LoadingScope loading(root);
        root.FirstScreen = "S1";
        const std::int64_t screens = options / OptionsPerScreen;
        for (std::int64_t s = 1; s <= screens; ++s) {
            TAssistScreen* screen = TAssistScreen::Create(root);
            screen->ID = "S" + std::to_string(s);
            screen->Caption = "Screen " + std::to_string(s);
            screen->Description = {"Choose one of the options below.", "Each leads somewhere else."};
            for (int k = 1; k <= OptionsPerScreen; ++k) {
                TAssistOption* option = TAssistOption::Create(*screen);
                option->ID = screen->ID + "." + std::to_string(k);
                option->Caption = "Option " + std::to_string(k);
                if (k <= 2) {
                    option->Action = akGoto;
                    option->Command = "S" + std::to_string(s * 2 + k - 1);
                } else {
                    option->Action = akInternet;
                    option->Command = "https://example.org/" + std::to_string(k);
                }
            }
        }
    }
    return root.SaveToText();
}

std::unique_ptr<TAssistRoot> Read(const std::string& text) {
    auto root = std::make_unique<TAssistRoot>(User);
    std::istringstream in(text);
    root->LoadFromStream(in);
    return root;
}

struct Versions {
    std::unique_ptr<TAssistRoot> Base, Ours, Theirs;
};

Versions MakeVersions(std::int64_t options) {
    const std::string text = BaseText(options);
    Versions v{Read(text), Read(text), Read(text)};
    int n = 0;
    for (TAssistScreen& screen : v.Ours->Screens)
        if (n++ % 100 == 0)
            screen.Caption += " (ours)";
    n = 0;
    for (TAssistScreen& screen : v.Theirs->Screens)
        if (n++ % 100 == 50)
            screen.Description = {"Theirs."};
    TAssistOption::Create(*v.Ours->Screens.Item(v.Ours->Screens.Count() - 1))->Caption = "Ours";
    TAssistOption::Create(*v.Theirs->Screens.Item(v.Theirs->Screens.Count() - 1))->Caption = "Theirs";
    return v;
}

void DiffBench(benchmark::State& state) {
    const Versions v = MakeVersions(state.range(0));
    std::size_t changes = 0;
    for (auto _ : state) {
        const TAssistDiff diff = DiffAssistants(*v.Base, *v.Ours);
        changes = diff.Items.size();
        benchmark::DoNotOptimize(changes);
    }
    state.counters["changes"] = static_cast<double>(changes);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(DiffBench)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void MergeBench(benchmark::State& state) {
    const Versions v = MakeVersions(state.range(0));
    std::size_t conflicts = 0;
    for (auto _ : state) {
        // The result is made and destroyed in the timing: both belong to a merge.
        TAssistRoot result(User);
        const TMergeReport report = MergeAssistants(*v.Base, *v.Ours, *v.Theirs, result);
        conflicts = report.Conflicts.size();
        benchmark::DoNotOptimize(result.Screens.Count());
    }
    state.counters["conflicts"] = static_cast<double>(conflicts);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(MergeBench)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The yardstick: the structure check of one version.
void CheckBench(benchmark::State& state) {
    const Versions v = MakeVersions(state.range(0));
    for (auto _ : state) {
        StructureCheckResult result = CheckStructure(*v.Base);
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(CheckBench)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
} // namespace
