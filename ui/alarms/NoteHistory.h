// Undo and redo of the note editor: the note and its selection before each change.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct NoteState {
    std::string rtf;
    std::pair<int, int> selection;
};

class NoteHistory {
public:
    void changed(NoteState before) {
        undo_.push_back(std::move(before));
        redo_.clear();
    }
    // The state to go back to, given the one shown now; false when there is none.
    bool undo(NoteState& shown) { return step(undo_, redo_, shown); }
    bool redo(NoteState& shown) { return step(redo_, undo_, shown); }

private:
    static bool step(std::vector<NoteState>& from, std::vector<NoteState>& to, NoteState& shown) {
        if (from.empty())
            return false;
        to.push_back(std::move(shown));
        shown = std::move(from.back());
        from.pop_back();
        return true;
    }

    std::vector<NoteState> undo_;
    std::vector<NoteState> redo_;
};
