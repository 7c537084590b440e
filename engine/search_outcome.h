#pragma once

// How a search for a completion ended: it wrote one, it proved there is none, or it spent its
// budget before either.
enum class SearchOutcome { kFound, kNone, kGaveUp };

// What a count of completions returns, instead of a number of them, once it spent its budget.
constexpr int kCountGaveUp = -1;
