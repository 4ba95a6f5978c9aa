#pragma once

#include <string>
#include <vector>

/// Moves a set of files into place, all of them or none, even when the process is killed or the power fails.
///
/// A journal names the moves before the first is made, and each replaced file is set aside, as is whatever stands in
/// the way of a move: a file where its target needs a folder, or a folder at its target. Deleting the journal is the
/// one step that commits. While it exists, `Settle` puts every file back where it came from.
class FileTransaction {
public:
    struct Move {
        Move();

        std::string from;
        std::string to;
    };

    /// Every file lies below `root`, on one file system; so does the work folder, which holds the journal and the
    /// files set aside. The root may be somewhere else on the next start.
    FileTransaction(std::string root, const std::string& workFolder);

    /// In order; no two moves may share a target. On failure it undoes what it did, if it can, and throws.
    void Run(const std::vector<Move>& moves) const;
    /// Undoes a transaction that was cut short, if there is one. It may itself be cut short, and be called again.
    /// When it throws, the files are in no state to be used.
    void Settle() const;

private:
    struct Step : Move {
        Step();

        /// Where the file at the target goes; empty when there is none, and for a step that sets aside what stands in
        /// the way, whose target lies among the files set aside.
        std::string aside;
    };

    /// Undoes the step that set aside what stood in the way.
    void PutBack(const Step& obstacle) const;
    void WriteJournal(const std::vector<Step>& steps) const;
    std::vector<Step> ReadJournal() const;
    /// Has the moves reach the disk, and then deletes the journal.
    void Close(const std::vector<Step>& steps) const;

    std::string root_;
    std::string journal_;
    std::string asideFolder_;
};
