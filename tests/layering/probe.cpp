// Compiled by the build checks with the include path of one library: includes
// the one header named by ZG_PROBE, to show whether that library may see it.
#include ZG_PROBE
