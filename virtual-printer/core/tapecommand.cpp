// tape: a document, or the whole roll, as the window saves it.
#include "commands.h"

#include "files.h"
#include "calls.h"
#include "follower.h"
#include "session.h"
#include "run.h"

namespace vpcli {
namespace {

// Where the power went, as the window marks it: the journal's cuts on
// `tape`. A journal that cannot be read marks none.
std::vector<std::size_t> powerCuts(const PrinterFiles &files, const impressora::Tape &tape)
{
    // With no journal the picture is still made, only without marks.
    if (files.journal.empty())
        return {};
    impressora::Calls calls;
    calls.readLinesFrom(files.journal);
    impressora::FollowedFile file(files.journal);
    do {
        const impressora::FileUpdate update = file.read();
        // An error partway also drops the cuts already read, so the picture never carries just
        // some of them.
        if (!update.error.empty())
            return {};
        calls.append(update.text);
    } while (file.more());
    // The cuts are placed by the tape's lines, so `tape` must have been read to its end before
    // this is called.
    return impressora::linesBeforeCuts(tape, calls.powerCuts());
}

}  // namespace

int tape(const Command &command, const PrinterFiles &files, PaperPictures &pictures,
         std::FILE *out, std::FILE *err)
{
    if (files.tape.empty())
        return said(err, kCannotRun, "this printer prints on no tape (VIRTUAL_PRINTER_TAPE is empty)");
    // Refused before the tape is opened. Text needs no drawing, so it is not asked about.
    if (command.format != TapeFormat::Text && !pictures.draws(command.format))
        return said(err, kCannotRun, "PDF is not made here (text and PNG are)");
    impressora::Tape tape;
    tape.readLinesFrom(files.tape);
    impressora::FollowedFile file(files.tape);
    do {
        const impressora::FileUpdate update = file.read();
        if (!update.error.empty())
            return said(err, kCannotRun, "\"" + files.tape + "\" cannot be read: " + update.error);
        tape.append(update.text);
    } while (file.more());

    const std::size_t documents = tape.documentCount();
    // This must come before the subtraction below, where an unsigned 0 would wrap.
    if (documents == 0)
        return said(err, kNotDone, "nothing printed yet: the tape holds no document");
    // Without a choice the last document is taken: of five, index 4. The roll wins over a document
    // number when both are set.
    std::size_t first = documents - 1, last = documents - 1;
    if (command.roll) {
        first = 0;
    } else if (command.document) {
        // The number counts from 1: with five documents, 5 becomes index 4 and 6 is refused.
        if (std::size_t(*command.document) > documents)
            return said(err, kCannotRun, "no document " + std::to_string(*command.document) + ": the tape holds " +
                                             std::to_string(documents));
        first = last = std::size_t(*command.document - 1);
    }

    if (command.format != TapeFormat::Text) {
        // Only pictures get the power cuts; the text output carries no marks.
        if (const std::string why = pictures.save(files.tape, tape, first, last, command.format, command.output,
                                                powerCuts(files, tape));
            !why.empty())
            return said(err, kNotDone, "\"" + command.output + "\" not saved: " + why);
        return kDone;
    }
    const std::size_t from = tape.document(first).firstLine;
    const impressora::Document end = tape.document(last);
    const std::string text = tape.text(from, end.firstLine + end.lineCount - from);
    if (command.output.empty()) {
        std::fwrite(text.data(), 1, text.size(), out);
        return kDone;
    }
    if (const std::string why = fiscal::os::replaceFile(command.output, command.output + ".tmp", text); !why.empty())
        return said(err, kNotDone, "\"" + command.output + "\" not saved: " + why);
    return kDone;
}

}  // namespace vpcli
