/* Caldon calculation engine: the routines exported by libcaldon.so.
 *
 * Every argument is passed by address: a real is a 32-bit float, an integer a
 * 16-bit signed integer, and arrays belong to the caller (their first element
 * is element 1 for the engine).  The one exception is the length of the
 * edition tag, passed by value.  Set-up routines, setters and S_ADVA return a
 * status: 1 for success, otherwise the number of an engine message.  Getters
 * return 0.  The engine keeps no address of the caller's memory after a call.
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

/* Time advance: interval (s) and step request (s; 0 = stability limit, below 0 = a multiple of it) */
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
int16_t GET_GEN(float* values);                  /* array of 7 */
int16_t GET_DET(int16_t* element, float* values); /* array of 15 */

#ifdef __cplusplus
}
#endif

#endif
