#pragma once
// Builds profile-table records from the rolled profiles of rolled_profiles.h, in the table's
// 160-byte format, sorted by name as the searches require. The family letter goes into the
// last byte of the tag: 'D' I and H profiles, 'U' channels, 'L' angles, 'R' circular tubes.
//
// A table of a given size is filled up with welded I girders ("WI" h X b X tw X tf, mm) whose
// values follow exactly from their plates, so that a full-size table holds only consistent
// records.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/sections/entry.h"
#include "tests/tools/rolled_profiles.h"

namespace testtools {

using calc::sections::ProfileRecord;

inline ProfileRecord profile_record(const std::string& name, char family) {
    if (name.size() > 15) throw std::invalid_argument("profile name longer than 15: " + name);
    ProfileRecord r;
    r.name = calc::sections::profile_record_name(name);
    r.tag = {' ', ' ', ' ', family};
    return r;
}

inline void set_slot(ProfileRecord& r, std::size_t slot, double value) { r.slot(slot) = static_cast<float>(value); }

// Mass per metre in kg/m from the area in cm^2 (steel 7850 kg/m^3).
inline double mass(double area_cm2) { return area_cm2 * 0.785; }

inline ProfileRecord i_record(const IProfile& p) {
    ProfileRecord r = profile_record(p.name, 'D');
    const double values[] = {p.h / 10, p.b / 10, p.tw / 10, p.tf / 10,    p.area, p.r / 10, p.h / 20, p.b / 20,
                             0,        p.iy,     p.iz,      mass(p.area), 0,      p.iy,     p.wy,     p.wy,
                             p.wply,   p.wply,   p.iz,      p.wz,         p.wz,   p.wplz,   p.wplz,   p.it};
    for (std::size_t i = 0; i < std::size(values); ++i) set_slot(r, i + 1, values[i]);
    return r;
}

inline ProfileRecord channel_record(const ChannelProfile& p) {
    ProfileRecord r = profile_record(p.name, 'U');
    const double b = p.b / 10;
    const double values[] = {p.h / 10, b,      p.s / 10, p.t / 10, p.area,       p.t / 10,   p.h / 20,
                             p.e,      0,      p.iy,     p.iz,     mass(p.area), 0,          p.iy,
                             p.wy,     p.wy,   p.wply,   p.wply,   p.iz,         p.iz / p.e, p.iz / (b - p.e),
                             p.wplz,   p.wplz, p.it};
    for (std::size_t i = 0; i < std::size(values); ++i) set_slot(r, i + 1, values[i]);
    return r;
}

inline ProfileRecord angle_record(const AngleProfile& p) {
    ProfileRecord r = profile_record(p.name, 'L');
    const double h = p.h / 10, t = p.t / 10;
    const double root2 = std::sqrt(2.0);
    // Principal axes at 45 degrees: u along the symmetry line through the heel (major), v
    // across it. Extreme fibres: for u the leg tips at h / sqrt 2; for v the heel at
    // sqrt 2 e and the inner tip corners at (h + t - 2 e) / sqrt 2.
    const double it = (2 * h - t) * t * t * t / 3;
    const double values[] = {h,
                             h,
                             t,
                             t,
                             p.area,
                             p.r1 / 10,
                             p.e,
                             p.e,
                             1.0,
                             p.iy,
                             p.iy,
                             mass(p.area),
                             0,
                             p.iu,
                             p.iu / (h / root2),
                             p.iu / (h / root2),
                             0,
                             0,
                             p.iv,
                             p.iv / (root2 * p.e),
                             p.iv / ((h + t - 2 * p.e) / root2),
                             0,
                             0,
                             it};
    for (std::size_t i = 0; i < std::size(values); ++i) set_slot(r, i + 1, values[i]);
    return r;
}

inline ProfileRecord tube_record(const TubeProfile& p) {
    ProfileRecord r = profile_record(p.name, 'R');
    const double pi = 3.14159265358979;
    const double d = p.d / 10, t = p.t / 10, di = d - 2 * t;
    const double area = pi / 4 * (d * d - di * di);
    const double inertia = pi / 64 * (d * d * d * d - di * di * di * di);
    const double w = 2 * inertia / d;
    const double wpl = (d * d * d - di * di * di) / 6;
    const double values[] = {d, d,       t, t, area, 0,   d / 2,   d / 2, 0, inertia, inertia, mass(area),
                             0, inertia, w, w, wpl,  wpl, inertia, w,     w, wpl,     wpl,     2 * inertia};
    for (std::size_t i = 0; i < std::size(values); ++i) set_slot(r, i + 1, values[i]);
    return r;
}

// A welded I girder of plates (mm), its values exact for the plate model.
inline ProfileRecord welded_i_record(int h_mm, int b_mm, int tw_mm, int tf_mm) {
    char name[32];
    std::snprintf(name, sizeof name, "WI%dX%dX%dX%d", h_mm, b_mm, tw_mm, tf_mm);
    ProfileRecord r = profile_record(name, 'D');
    const double h = h_mm / 10.0, b = b_mm / 10.0, tw = tw_mm / 10.0, tf = tf_mm / 10.0;
    const double hw = h - 2 * tf;
    const double area = 2 * b * tf + hw * tw;
    const double iy = (b * h * h * h - (b - tw) * hw * hw * hw) / 12;
    const double iz = (2 * tf * b * b * b + hw * tw * tw * tw) / 12;
    const double wply = b * tf * (h - tf) + tw * hw * hw / 4;
    const double wplz = tf * b * b / 2 + hw * tw * tw / 4;
    const double it = (2 * b * tf * tf * tf + hw * tw * tw * tw) / 3;
    const double values[] = {h,    b,    tw, tf,         area,       0,    h / 2,      b / 2,
                             0,    iy,   iz, mass(area), 0,          iy,   2 * iy / h, 2 * iy / h,
                             wply, wply, iz, 2 * iz / b, 2 * iz / b, wplz, wplz,       it};
    for (std::size_t i = 0; i < std::size(values); ++i) set_slot(r, i + 1, values[i]);
    return r;
}

inline std::vector<ProfileRecord> rolled_profile_records() {
    std::vector<ProfileRecord> records;
    for (const auto& p : i_profiles) records.push_back(i_record(p));
    for (const auto& p : channel_profiles) records.push_back(channel_record(p));
    for (const auto& p : angle_profiles) records.push_back(angle_record(p));
    for (const auto& p : tube_profiles) records.push_back(tube_record(p));
    return records;
}

inline void sort_by_name(std::vector<ProfileRecord>& records) {
    std::sort(records.begin(), records.end(), [](const ProfileRecord& x, const ProfileRecord& y) {
        return std::lexicographical_compare(
            x.name.begin(), x.name.end(), y.name.begin(), y.name.end(),
            [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
    });
}

// The rolled profiles, filled up with welded girders to `count` records when count is larger;
// sorted by name.
inline std::vector<ProfileRecord> profile_table_records(std::size_t count = 0) {
    std::vector<ProfileRecord> records = rolled_profile_records();
    for (int h = 300; h <= 980 && records.size() < count; h += 20) {
        for (int b : {200, 250, 300, 350, 400, 450, 500}) {
            for (int tw : {8, 10, 12}) {
                for (int tf : {12, 15, 20, 25, 30}) {
                    if (records.size() < count) records.push_back(welded_i_record(h, b, tw, tf));
                }
            }
        }
    }
    if (records.size() < count) throw std::invalid_argument("too many records asked for");
    sort_by_name(records);
    std::set<std::string> names;
    for (const ProfileRecord& r : records) {
        if (!names.insert(std::string(r.name.begin(), r.name.end())).second) {
            throw std::logic_error("duplicate profile name");
        }
    }
    return records;
}

inline std::vector<unsigned char> profile_table_bytes(const std::vector<ProfileRecord>& records) {
    std::vector<unsigned char> bytes;
    for (const ProfileRecord& r : records) {
        const auto record = calc::sections::encode_profile_record(r);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

}  // namespace testtools
