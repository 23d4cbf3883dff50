/* Caldon calculation engine: the routines exported by libcaldon.so.
 *
 * Every argument is passed by address: a real is a 32-bit float, an integer a
 * 16-bit signed integer, and arrays belong to the caller (their first element
 * is element 1 for the engine).  The one exception is the length of the
 * edition tag, passed by value.  Set-up routines, setters and S_ADVA return a
 * status: 1 for success, otherwise the number of an engine message.  Getters,
 * KIMRAKEL and ROOMKEL return 0.  The engine keeps no address of the caller's
 * memory after a call.
 */
#ifndef CALDON_ENGINE_CALDON_API_H
#define CALDON_ENGINE_CALDON_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Model set-up */
int16_t SET_VER(const char* tag, int32_t length);
int16_t INIT(void);
int16_t SET_CMP(int16_t* component, int16_t* code, float* density, float* water, float* porosity,
                float* dry_heat, float* dry_conductivity, float* freezing_point,
                float* critical_water, float* liquid_coefficient, float* thermal_coefficient,
                float* reserve1, float* vapour_resistance, float* tortuosity, float* start_temp,
                float* roughness, float* bound_water, float* factor1);
int16_t SET_AW(int16_t* component, float* activities, float* contents);
int16_t SET_ELE(int16_t* count, int16_t* numbers, float* volumes, int16_t* codes);
int16_t SET_CON(int16_t* count, int16_t* first, int16_t* second, float* areas, float* dist_first,
                float* dist_second);
int16_t SET_MPT_T(int16_t* elements);
int16_t SET_MPT_P(int16_t* elements);

/* Surroundings: groups of ambient slots and the scalar factors */
int16_t SET_TAM(float* temperature);
int16_t SET_RAM(float* humidity);
int16_t SET_VAM(float* velocity);
int16_t SET_DAM(float* distance);
int16_t SET_PAM(float* pressure);
int16_t SET_WAT(float* alpha);
int16_t SET_BFA(float* factor);
int16_t SET_VFA(float* factor);
int16_t SET_ABS(float* factor);
int16_t SET_BHT(float* temperature);
int16_t SET_BHV(float* velocity);

/* Surroundings: one ambient slot (1 to 40) */
int16_t SET_TAS(float* temperature, int16_t* slot);
int16_t SET_RAS(float* humidity, int16_t* slot);
int16_t SET_VAS(float* velocity, int16_t* slot);
int16_t SET_DAS(float* distance, int16_t* slot);
int16_t SET_WAS(float* alpha, int16_t* slot);

/* Scaling, before the first time step: target weight in g, or minus a scale factor */
int16_t SET_WGT(float* weight);

/* Time advance: interval (s) and step request (s; 0 = stability limit, below 0 = a multiple of it)
 */
int16_t S_ADVA(float* interval, float* step);

/* Results: single elements (element number 0 to 1000) */
int16_t GET_TMP(int16_t* element, float* temperature);
int16_t GET_MOIST(int16_t* element, float* liquid);
int16_t GET_ICE(int16_t* element, float* ice);
int16_t GET_F0(int16_t* element, float* f0);

/* Results: monitor lists and statistics (arrays of 10) */
int16_t GET_TEM(float* values);
int16_t GET_PSI(float* values);
int16_t GET_MMM(float* values);
int16_t GET_H2O(float* values);

/* Results: balances, surface values, totals and power */
int16_t GET_MAW(float* deviation, float* weight_loss, float* water_exchanged, float* surface_water);
int16_t GET_QAW(float* deviation, float* heat_released, float* heat_exchanged);
int16_t GET_ALF(float* alpha, float* surface_temp, float* ambient_temp, float* wall_difference,
                int16_t* wall_element);
int16_t GET_POW(float* released_percent, float* power, float* ambient_temp);
int16_t GET_MAS(float* water_lost, float* water_lost_percent, float* weight_rate);
int16_t GET_GEN(float* values);                   /* array of 7 */
int16_t GET_DET(int16_t* element, float* values); /* array of 15 */
/* The element whose state, connection or face stopped the last S_ADVA call, -1
 * when none did: the element whose water fell below zero, whose temperature left
 * the range of the saturation pressure, whose surface could not be computed. */
int16_t GET_ERR(int16_t* element);

/* Jar model (tag "MOP..."): headspace and steriliser schedule.  Pressures in Pa,
 * temperatures in degrees C, the headspace volume in per cent of the product. */
int16_t SET_KOPR(float* lid_temp, float* pressure, float* head_volume, float* heat_pressure,
                 float* ster_pressure, float* cool_pressure, float* rate, float* start_time);
int16_t SET_TKP(float* lid_temp);
int16_t SET_PKP(float* pressure);
int16_t SET_VKP(float* head_volume);
int16_t SET_PHE(float* pressure);
int16_t SET_PST(float* pressure);
int16_t SET_PCO(float* pressure);
int16_t SET_VCH(float* rate);
int16_t SET_POS(float* start_time);

/* F0 and minutes above TPA, every edition */
int16_t SET_ZFV(float* z_value);
int16_t SET_TFV(float* reference_temp);
int16_t SET_TPA(float* temperature);
int16_t SET_ZPA(float* value); /* accepted, no effect */

/* Jar results: statistics (array of 10), F0 of the second monitor list (array
 * of 10), headspace and pressures (nine separate values) */
int16_t GET_F0V(float* values);
int16_t GET_F0N(float* values);
int16_t GET_PRE(float* volume_percent, float* vapour_pressure, float* air_pressure,
                float* head_temp, float* head_alpha, float* internal_pressure,
                float* external_pressure, float* pressure_difference, float* ambient_temp);

/* Soil model (tag "KIMRAKEL..."): one hour of soil and ground loop, with or
 * without the room.  Power in W, air temperature in degrees C, radiation in
 * W/m2.  Both return 0; the result of the hour stays in the engine. */
int16_t KIMRAKEL(float* power, float* air_temp, float* radiation);
int16_t ROOMKEL(float* power, float* air_temp, float* radiation);

/* Soil setters: pipe data of a component (circumference in cm; the third value
 * is not used; the pipe code is the loop slot's boundary type, -11 to -30),
 * loop slot temperatures, coefficients and limits */
int16_t SET_BOD(int16_t* component, float* circumference, float* unused, int16_t* pipe_code);
int16_t SET_GST(int16_t* type, float* temperature);
int16_t SET_GSK(float* alpha);
int16_t SET_GWFLOW(float* flow);
int16_t SET_GLM(float* temperature);
int16_t SET_GLH(float* temperature);
int16_t SET_ROOMSP(float* temperature);
int16_t SET_ROOMDT(float* difference);
int16_t SET_ROOMKA(float* coefficient);
int16_t SET_ROOMCP(float* capacity);
int16_t SET_ROOMSG(float* value); /* accepted, no effect */

/* Soil results: four separate values (released per cent, loop heat of the
 * previous day in kWh, ambient temperature, loop energy asked on the previous
 * day in kWh); the ten day totals of the previous day in kWh (array of 10);
 * the loop fluid's mean over the last hour; the room temperature */
int16_t GET_POW_BOD(float* released_percent, float* loop_heat, float* ambient_temp,
                    float* loop_energy);
int16_t GET_PWR_BOD(float* values);
int16_t GET_AVGMED(float* mean);
int16_t GET_TROOM(float* temperature);

#ifdef __cplusplus
}
#endif

#endif
