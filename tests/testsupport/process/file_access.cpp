/*
 * Takes two capabilities from the thread's effective set and puts the saved sets back at the end.
 * Both ends must run on the same thread, and nothing is restored if the change failed.
 */
#include "testsupport/process/file_access.h"

#include <cstring>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tn::test {

static_assert(sizeof(__user_cap_data_struct) == 3 * sizeof(unsigned));

WithoutReadOverride::WithoutReadOverride()
{
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] {};
    if (syscall(SYS_capget, &header, data) != 0)
        return;
    std::memcpy(m_saved, data, sizeof data);
    // Both bits lie in the first element, which covers capabilities 0 to 31. The permitted set
    // stays untouched, which is what allows the destructor to raise them again.
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    header = {_LINUX_CAPABILITY_VERSION_3, 0};
    m_active = syscall(SYS_capset, &header, data) == 0;
}

WithoutReadOverride::~WithoutReadOverride()
{
    if (!m_active)
        return;
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] {};
    std::memcpy(data, m_saved, sizeof data);
    syscall(SYS_capset, &header, data);
}

} // namespace tn::test
