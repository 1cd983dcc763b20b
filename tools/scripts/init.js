// Value types of the player's script API. The player builds vectors, boxes, rays
// and rectangles with these six constructors, so they must stay global functions
// (a top-level let, const or class would not be a property of the global object).
// A component the player marks empty arrives as null and stays null.

function JSVec3(x, y, z) {
    this.x = x;
    this.y = y;
    this.z = z;
}

JSVec3.prototype.add = function (v) { return new JSVec3(this.x + v.x, this.y + v.y, this.z + v.z); };
JSVec3.prototype.sub = function (v) { return new JSVec3(this.x - v.x, this.y - v.y, this.z - v.z); };
JSVec3.prototype.mul = function (s) { return new JSVec3(this.x * s, this.y * s, this.z * s); };
JSVec3.prototype.dot = function (v) { return this.x * v.x + this.y * v.y + this.z * v.z; };
JSVec3.prototype.cross = function (v) {
    return new JSVec3(this.y * v.z - this.z * v.y, this.z * v.x - this.x * v.z, this.x * v.y - this.y * v.x);
};
JSVec3.prototype.length = function () { return Math.sqrt(this.dot(this)); };
JSVec3.prototype.normalize = function () {
    var length = this.length();
    return length > 0 ? this.mul(1 / length) : new JSVec3(0, 0, 0);
};
JSVec3.prototype.toString = function () { return "(" + this.x + ", " + this.y + ", " + this.z + ")"; };

function JSVec2(x, y) {
    this.x = x;
    this.y = y;
}

JSVec2.prototype.add = function (v) { return new JSVec2(this.x + v.x, this.y + v.y); };
JSVec2.prototype.sub = function (v) { return new JSVec2(this.x - v.x, this.y - v.y); };
JSVec2.prototype.mul = function (s) { return new JSVec2(this.x * s, this.y * s); };
JSVec2.prototype.dot = function (v) { return this.x * v.x + this.y * v.y; };
JSVec2.prototype.length = function () { return Math.sqrt(this.dot(this)); };
JSVec2.prototype.normalize = function () {
    var length = this.length();
    return length > 0 ? this.mul(1 / length) : new JSVec2(0, 0);
};
JSVec2.prototype.toString = function () { return "(" + this.x + ", " + this.y + ")"; };

function JSAABB(min, max) {
    this.min = min;
    this.max = max;
}

JSAABB.prototype.center = function () { return this.min.add(this.max).mul(0.5); };
JSAABB.prototype.size = function () { return this.max.sub(this.min); };

function JSOBB(center, xAxis, yAxis, zAxis, extents) {
    this.center = center;
    this.xAxis = xAxis;
    this.yAxis = yAxis;
    this.zAxis = zAxis;
    this.extents = extents;
}

function JSRay(origin, direction) {
    this.origin = origin;
    this.direction = direction;
}

JSRay.prototype.pointAt = function (distance) { return this.origin.add(this.direction.mul(distance)); };

function JSRect(minX, minY, maxX, maxY) {
    this.minX = minX;
    this.minY = minY;
    this.maxX = maxX;
    this.maxY = maxY;
}

JSRect.prototype.width = function () { return this.maxX - this.minX; };
JSRect.prototype.height = function () { return this.maxY - this.minY; };
JSRect.prototype.contains = function (x, y) {
    return x >= this.minX && x <= this.maxX && y >= this.minY && y <= this.maxY;
};
