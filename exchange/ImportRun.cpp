/*
 * Runs an import as one transaction: start() opens it, importSome() is called until it returns
 * true, and finish() commits or drops it and hands back the summary. Each line goes through the
 * line check, is spread over the target record field by field, checked as a record and then
 * stored. A line refused on the way is only counted and noted, while a failure of the store ends
 * the run. finish() is also needed after a failed start(), as it carries the reason.
 */
#include "exchange/ImportRun.h"

#include "exchange/ImportLineCheck.h"

#include <algorithm>

// The file size is raised to at least 1, because percent() divides by it.
ImportRun::ImportRun(CsvExchange& csv, ImportTarget& target, std::vector<ImportSource> sources,
                     std::vector<std::optional<std::size_t>> assigned, bool stripHeader, std::int64_t fileSize)
    : csv_(csv), target_(target), sources_(std::move(sources)), assigned_(std::move(assigned)),
      stripHeader_(stripHeader), fileSize_(std::max<std::int64_t>(fileSize, 1)) {
    for (const auto& source : assigned_)
        targetAssigned_.push_back(source.has_value());
}

bool ImportRun::start() {
    csv_.CsvRewind(true);
    // A file without lines is no failure: no transaction is opened, so importSome() is done at
    // once and finish() has nothing to commit.
    if (!readLine())
        return true;
    // Every line must have as many fields as the first one, which named the sources.
    expectedFields_ = csvFieldCount(csv_.CsvLineText()).value_or(sources_.size());
    // Without stripping, the first line is read again as data and the counters begin anew. With
    // stripping they stay, so the next line is correctly number 2.
    if (!stripHeader_) {
        csv_.CsvRewind(true);
        bytesRead_ = 0;
        lineNumber_ = 0;
    }
    transaction_.emplace(target_.file().transaction());
    if (!transaction_->began()) {
        summary_.failure = "The " + target_.file().fileName() + " file is busy with another program.";
        transaction_.reset();
        return false;
    }
    return true;
}

bool ImportRun::readLine() {
    const std::int64_t taken = csv_.CsvReadLine();
    if (taken == 0)
        return false;
    bytesRead_ += taken;
    ++lineNumber_;
    return true;
}

int ImportRun::percent() const {
    return static_cast<int>(std::min<std::int64_t>(bytesRead_ * 100 / fileSize_, 100));
}

void ImportRun::leaveOut(std::string problem) {
    // The count goes on past the list: 12 bad lines give leftOut 12 and 10 problems.
    ++summary_.leftOut;
    if (summary_.problems.size() < kProblemsListed)
        summary_.problems.push_back(std::move(problem));
}

std::string ImportRun::fillRecord() {
    target_.clear();
    // The engine hands out fields one after another, so the sources lead and the targets are
    // searched for each. A target whose field is missing keeps its cleared value.
    for (std::size_t source = 0; source < sources_.size(); ++source) {
        if (csv_.CsvNextField() == CsvFieldKind::None)
            break;
        for (std::size_t t = 0; t < assigned_.size(); ++t) {
            if (assigned_[t] != source)
                continue;
            if (std::string problem = target_.take(t, csv_, sources_[source].picture); !problem.empty())
                return problem;
        }
    }
    return target_.check();
}

bool ImportRun::importSome(int lines) {
    if (!transaction_)
        return true;
    for (int i = 0; i < lines; ++i) {
        if (!readLine())
            return true;
        const std::string where = "Line " + std::to_string(lineNumber_);
        if (std::string problem =
                importLineProblem(csv_.CsvLineText(), lineNumber_, expectedFields_, csv_.CsvLineCut());
            !problem.empty()) {
            leaveOut(std::move(problem));
            continue;
        }
        if (std::string problem = fillRecord(); !problem.empty()) {
            leaveOut(where + " " + problem);
            continue;
        }
        if (std::string failure = target_.store(targetAssigned_); !failure.empty()) {
            summary_.failure = where + ": " + failure;
            return true;
        }
        ++summary_.stored;
    }
    return false;
}

ImportSummary ImportRun::finish(bool cancelled) {
    summary_.cancelled = cancelled;
    if (transaction_) {
        // After a store failure commit() is not tried at all. A cancelled run has no failure, so
        // the lines stored up to then are committed.
        if (!summary_.failure.empty() || transaction_->commit() != store::Status::Ok) {
            if (summary_.failure.empty())
                summary_.failure = "The records could not be written to the " + target_.file().fileName() + " file.";
            summary_.stored = 0;
        }
        transaction_.reset();
    }
    csv_.CsvEndImport();
    return summary_;
}
