// A framework's view of the installed library, from C: it registers a native
// tree, converts names both ways and reads a value table.
#include <oc_transceiver/conversions.h>
#include <oc_transceiver/handler.h>
#include <oc_transceiver/registration.h>
#include <oc_transceiver/tables.h>
#include <stdio.h>
#include <string.h>

// Uses the library through its installed headers as a separate C program would, and turns the
// outcome into an exit status. main goes once through the registration record, the two name
// conversions and the FEC table. check counts a failed expectation in failures and carries on, so
// one run can report several.
static int failures = 0;

static void check(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "consumer.c: %s\n", what);
        ++failures;
    }
}

int main(void) {
    yfw_map_registration record;
    // An entry that registration leaves unset then reads as null instead of stack garbage, which
    // gives the native walker check below its meaning.
    memset(&record, 0, sizeof record);
    yfw_map_reg_oc_trans_optics(&record);
    check(strcmp(record.tree_name, "OC Optical Optics oper tree") == 0, "tree name");
    check(strcmp(record.native_top, "optics-oper") == 0, "native top container");
    check(strcmp(record.openconfig_top, "components") == 0, "OpenConfig top container");
    check(record.openconfig_walker == ymap_ox_ocplatform_openconfigplatform_lvla_components,
          "OpenConfig walker");
    oct_handler native_walker = record.native_walker;
    check(native_walker != NULL, "native walker");

    char component[OCT_VALUE_SIZE];
    check(oc_transceiver_convert_interface_to_trans("Optics0/1/0/3", component) == 0 &&
              strcmp(component, "0/1-Optics0/1/0/3") == 0,
          "interface to transceiver");
    char interface[OCT_VALUE_SIZE];
    // Takes the name produced by the call above: the "0/1-" prefix is dropped again and
    // "Optics0/1/0/3" comes back.
    check(oc_transceiver_convert_trans_to_interface(component, interface) == 0 &&
              strcmp(interface, "Optics0/1/0/3") == 0,
          "transceiver to interface");
    check(
        oc_transceiver_convert_interface_to_trans("Optics0/1", component) == OCT_CONVERSION_FAILED,
        "a short name fails");

    check(strcmp(fec_mode_low_data[0], "fec-enabled") == 0 &&
              strcmp(fec_mode_high_data[0], "FEC_ENABLED") == 0,
          "FEC mode table");
    return failures == 0 ? 0 : 1;
}
