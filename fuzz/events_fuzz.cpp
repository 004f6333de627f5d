// SPDX-FileCopyrightText: The spantree authors
//
// SPDX-License-Identifier: MIT

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/formfonts.h"
#include "eventscript.h"
#include "windowplayer.h"

// fontconfig drops a few small blocks of its font lists while the toolkit
// loads fonts; they are its own, not the program's.
extern "C" const char* __lsan_default_suppressions() // NOLINT(bugprone-reserved-identifier): LSan's hook
{
    return "leak:libfontconfig.so\n";
}

namespace {

// Never destroyed: the toolkit's own statics may go first at exit.
QApplication* application = nullptr;
QtMessageHandler toolkitHandler = nullptr;

// The offscreen platform says on every window that it cannot pass on size
// hints; that line would bury the fuzzer's own output. Others go through.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QStringLiteral("propagateSizeHints")))
        return;
    if (toolkitHandler)
        toolkitHandler(type, context, message);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    (void)argc;
    // No screen: the window is drawn offscreen. The toolkit gets only the
    // program name, the fuzzer's flags are not its business.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int toolkitArgc = 1;
    static char* toolkitArgv[] = {(*argv)[0], nullptr};
    application = new QApplication(toolkitArgc, toolkitArgv);
    SubstituteFormFonts();
    toolkitHandler = qInstallMessageHandler(QuietHandler);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PlayAndCheck(DecodeEvents(data, size));
    return 0;
}
