// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of lumetra-tool. Each returns the exit code, writes its results to `out`,
// and throws UsageError for a wrong command line and FileError when a file fails.
#pragma once

#include <ostream>

#include "tool_invocation.h"

namespace lumetra {

int RunNew(const ToolInvocation& inv, std::ostream& out);
int RunShow(const ToolInvocation& inv, std::ostream& out);
int RunRecode(const ToolInvocation& inv, std::ostream& out);
int RunSimulate(const ToolInvocation& inv, std::ostream& out);
int RunConvertLmo(const ToolInvocation& inv, std::ostream& out);
int RunImage(const ToolInvocation& inv, std::ostream& out);
int RunInc(const ToolInvocation& inv, std::ostream& out);
int RunFrames(const ToolInvocation& inv, std::ostream& out);
int RunSend(const ToolInvocation& inv, std::ostream& out);
int RunRun(const ToolInvocation& inv, std::ostream& out);
int RunSrec(const ToolInvocation& inv, std::ostream& out);
int RunSound(const ToolInvocation& inv, std::ostream& out);
int RunPrint(const ToolInvocation& inv, std::ostream& out);
int RunTimeline(const ToolInvocation& inv, std::ostream& out);
int RunGraph(const ToolInvocation& inv, std::ostream& out);
int RunExport(const ToolInvocation& inv, std::ostream& out);
int RunImport(const ToolInvocation& inv, std::ostream& out);
int RunCheck(const ToolInvocation& inv, std::ostream& out);

}  // namespace lumetra
