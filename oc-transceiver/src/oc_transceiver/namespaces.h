// Namespaces of the modules the library reads and writes.
#ifndef OC_TRANSCEIVER_NAMESPACES_H
#define OC_TRANSCEIVER_NAMESPACES_H

#define OCT_NATIVE_NS(module) "urn:kelvra:yang:" module

inline constexpr const char kNsPlatform[] = "http://openconfig.net/yang/platform";
inline constexpr const char kNsTransceiver[] = "http://openconfig.net/yang/platform/transceiver";
inline constexpr const char kNsPlatformTypes[] = "http://openconfig.net/yang/platform-types";
inline constexpr const char kNsTransportTypes[] = "http://openconfig.net/yang/transport-types";

inline constexpr const char kNsOpticsOper[] = OCT_NATIVE_NS("Kelvra-Telmos-controller-optics-oper");
inline constexpr const char kNsOpticsCfg[] = OCT_NATIVE_NS("Kelvra-Telmos-controller-optics-cfg");
inline constexpr const char kNsIfmgrCfg[] = OCT_NATIVE_NS("Kelvra-Telmos-ifmgr-cfg");
inline constexpr const char kNsPmengineOper[] = OCT_NATIVE_NS("Kelvra-Telmos-pmengine-oper");
inline constexpr const char kNsMediaEthOper[] =
    OCT_NATIVE_NS("Kelvra-Telmos-drivers-media-eth-oper");
inline constexpr const char kNsTerminalDeviceCfg[] =
    OCT_NATIVE_NS("Kelvra-Telmos-terminal-device-cfg");
inline constexpr const char kNsLcmodeCfg[] = OCT_NATIVE_NS("Kelvra-Telmos-lcmode-cfg");
inline constexpr const char kNsLcmodeOper[] = OCT_NATIVE_NS("Kelvra-Telmos-lcmode-oper");

#endif
