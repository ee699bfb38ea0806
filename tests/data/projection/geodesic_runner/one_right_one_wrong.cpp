// One case worked out with the geodesy peer (10N 20E to 30S 100E on WGS 84;
// the five quantities the runner does not check are 0), then the same case
// with its distance one millimetre short: the runner must pass the first and
// fail the second.
static const double testcases[2][12] = {
  {10.0, 20.0, 121.16562709804757, -30.0, 100.0, 103.5119677194112,
   9616889.132127976, 0, 0, 0, 0, 0},
  {10.0, 20.0, 121.16562709804757, -30.0, 100.0, 103.5119677194112,
   9616889.131127976, 0, 0, 0, 0, 0},
};
