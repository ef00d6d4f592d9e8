// dalmoutils: carries out one job file of the alarm program (e-mail, backup, speech, FTP).
//   dalmoutils <job file>
#include "platform/core/ProgramLog.h"
#include "utils/dalmoutils/RunJob.h"

#include <clocale>
#include <csignal>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // A file-size limit then fails a write with an error the job reports, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc != 2) {
        core::writeLog("dalmoutils: give the job file to carry out, and nothing else");
        return dalmo::kJobFileUnusable;
    }
    return dalmo::runJobFile(argv[1]);
}
