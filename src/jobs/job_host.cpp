/*
 * Hosts that do not override Texts share one default-constructed text set.
 */
#include "jobs/job_host.h"

namespace vellicor {

const InterfaceTexts& JobHost::Texts() const {
  static const InterfaceTexts english;
  return english;
}

}  // namespace vellicor
