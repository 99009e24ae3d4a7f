// The framework's own walker of /components, which hands each component of an
// OpenConfig request to the mapping libraries. For now it maps nothing and
// refuses every request.

#include "internal.h"

dovex ymap_ox_ocplatform_openconfigplatform_lvla_components(yfw_map_ctx * /*ctx*/,
                                                            const vorm_yfw_datatree * /*in*/,
                                                            vorm_yfw_datatree * /*out*/) {
    return DOVEX_UNSUPPORTED;
}
